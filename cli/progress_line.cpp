#include "cli/progress_line.h"

#include <ostream>
#include <vector>

#include "cli/printable_chars.h"

namespace brindlewick::cli {
namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kClearLine = "\r\033[K";

// Where each character of `text` starts, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    const std::size_t length = PrintableLength(text, at);
    at += length == 0 ? 1 : length;
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string ShortenedInTheMiddle(std::string_view text, std::size_t columns) {
  if (text.size() <= columns) return std::string(text);
  // At least one character on each side of the ellipsis.
  if (columns < kEllipsis.size() + 2) return {};
  const std::size_t keep = columns - kEllipsis.size();
  const std::size_t headBudget = keep / 2;
  const std::size_t tailBudget = keep - headBudget;
  const std::vector<std::size_t> starts = CharacterStarts(text);
  std::size_t headEnd = 0;
  for (const std::size_t start : starts) {
    if (start > headBudget) break;
    headEnd = start;
  }
  std::size_t tailStart = text.size();
  for (auto start = starts.rbegin(); start != starts.rend() && text.size() - *start <= tailBudget; ++start) {
    tailStart = *start;
  }
  if (headEnd == 0 || tailStart == text.size()) return {};
  return std::string(text.substr(0, headEnd)).append(kEllipsis).append(text.substr(tailStart));
}

ProgressLine::ProgressLine(std::ostream& err, std::size_t width, std::size_t total)
    : err_(err), width_(total > 1 ? width : 0), total_(total) {}

void ProgressLine::Show(std::size_t done, std::string_view name) {
  if (width_ == 0) return;
  std::string counter(1, '[');
  counter.append(std::to_string(done + 1)).append(1, '/').append(std::to_string(total_)).append("] ");
  // One column stays free, so that the cursor never moves on to the next line.
  const std::size_t columns = width_ - 1;
  std::string line;
  if (counter.size() < columns) line = counter + ShortenedInTheMiddle(name, columns - counter.size());
  err_ << kClearLine << line << std::flush;
  shown_ = true;
}

void ProgressLine::Clear() {
  if (shown_) err_ << kClearLine << std::flush;
  shown_ = false;
}

}  // namespace brindlewick::cli
