#pragma once

// The progress of a batch on one terminal line, rewritten for each file and cleared at the
// end. The line never reaches the terminal's last column: a line that wraps could not be
// cleared again, so a long path is shortened in the middle ("/home/me/.../ship.bmp").

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace brindlewick::cli {

// `text` cut to at most `columns` bytes by putting "..." in place of its middle, on character
// boundaries. Bytes are counted as columns: no character of a UTF-8 or two-byte code page
// takes more columns than bytes, so the result never takes more than `columns` columns.
// Empty when even the shortest such text would not fit.
std::string ShortenedInTheMiddle(std::string_view text, std::size_t columns);

class ProgressLine {
 public:
  // `width` is the terminal's width in columns, 0 for no progress line.
  ProgressLine(std::ostream& err, std::size_t width, std::size_t total);
  // Shows "[done+1/total] name", `name` quoted already.
  void Show(std::size_t done, std::string_view name);
  void Clear();

 private:
  std::ostream& err_;
  std::size_t width_;
  std::size_t total_;
  bool shown_ = false;
};

}  // namespace brindlewick::cli
