#include "cli/command_line.h"

#include "cli/name_quoting.h"
#include "cli/options.h"
#include "cli/progress_line.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "convert/calc_file_reader.h"
#include "convert/current_error.h"
#include "convert/sprite.h"

namespace brindlewick::cli {
namespace {

constexpr const char* kProgram = "brindlewick-convert";

std::string Usage() {
  return
    "Usage: brindlewick-convert [OPTION]... FILE...\n"
    "Convert BMP pictures into TI-86 sprite files.\n"
    "\n"
    "Each FILE is converted into a TI-86 string variable holding a packed monochrome\n"
    "sprite, written beside it as FILE with its extension replaced by .86s. Pixels\n"
    "that are not pure white become set pixels; pictures larger than " + messages::SpriteLimit() + "\n"
    "are refused.\n"
    "\n"
    "Options:\n"
    "  --show      read each FILE as a .86s sprite file and print its sprite as text\n"
    "              ('#' for a set pixel, '.' for a clear one) instead of converting\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "  --          end of options: every following argument is a FILE\n"
    "\n"
    "Exit status: 0 when every file was converted (or shown), 1 when any failed,\n"
    "2 on a usage error.\n";
}

// Whether everything written to `out` reached it; says so on `err` when it did not.
bool Flushed(std::ostream& out, std::ostream& err) {
  if (out.flush()) return true;
  err << kProgram << ": cannot write the output\n";
  return false;
}

// `text` with every control byte shown as "?", as ls shows them in its literal style, for
// the texts no name is quoted in: the message stays one line and nothing acts on the terminal.
std::string WithoutControlBytes(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return text;
}

// The message with the path it ends with (the picture's or the calculator file's) quoted, and
// any other control byte made harmless, so that the report is one line.
std::string QuotedMessage(std::string message, const std::string& file) {
  for (const std::string& path : {SpriteFileName(file), file}) {
    if (message.size() > path.size() && message.ends_with(path)) {
      message = message.substr(0, message.size() - path.size()) + QuoteName(path);
      break;
    }
  }
  return WithoutControlBytes(std::move(message));
}

void ReportFailure(std::ostream& err, const std::string& file, const std::string& message) {
  err << kProgram << ": " << QuoteName(file) << ": " << QuotedMessage(message, file) << '\n';
}

void PrintSprite(std::ostream& out, const StringVarFile& file) {
  const TSpriteImage& sprite = file.sprite;
  out << QuoteName(file.name) << ": " << sprite.width << " x " << sprite.height << '\n';
  std::string line(static_cast<std::size_t>(sprite.width), '.');
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const uint8_t byte = sprite.rows[static_cast<std::size_t>(y * sprite.bytesPerRow + x / 8)];
      line[static_cast<std::size_t>(x)] = (byte >> (7 - x % 8)) & 1 ? '#' : '.';
    }
    out << line << '\n';
  }
}

// Converts or shows one file; on failure says why in `failure`. Whatever it throws is caught
// here, as the window's error report catches it, so that one file never ends the batch.
bool ProcessFile(const Options& options, const std::string& file, std::ostream& out, FileSystem& fs,
                 std::string& failure) {
  try {
    if (options.mode == Mode::kShow) {
      PrintSprite(out, ReadStringVarFile(*fs.OpenForReading(file)));
      return true;
    }
    const ConvertOutcome outcome = ConvertPicture(file, fs);
    if (outcome.result == crTooLarge) {
      failure = messages::PictureTooLarge(outcome.width, outcome.height);
      return false;
    }
    return true;
  } catch (...) {
    failure = CurrentErrorMessage();
  }
  return false;
}

void PrintUsageError(std::ostream& err, const std::string& message) {
  err << kProgram << ": " << WithoutControlBytes(message) << '\n' << "Try '" << kProgram << " --help' for more information.\n";
}

}  // namespace

int RunConverter(std::span<const char* const> args, std::ostream& out, std::ostream& err, std::size_t progressWidth,
                 FileSystem& fs) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (parsed.help) {
    out << Usage();
    return Flushed(out, err) ? kExitOk : kExitSomeFailed;
  }
  if (parsed.version) {
    out << kProgram << ' ' << BRINDLEWICK_VERSION << '\n';
    return Flushed(out, err) ? kExitOk : kExitSomeFailed;
  }
  if (!parsed.usageError.empty()) {
    PrintUsageError(err, parsed.usageError);
    return kExitUsage;
  }
  if (parsed.fileCount == 0) {
    PrintUsageError(err, "no FILE given");
    return kExitUsage;
  }
  const Options& options = parsed.options;

  // --show writes the sprites to the terminal: a progress line would run into them.
  ProgressLine progress(err, options.mode == Mode::kConvert ? progressWidth : 0, parsed.fileCount);
  bool allDone = true;
  std::size_t done = 0;
  ForEachFile(args, [&](const char* arg) {
    const std::string file = arg;
    progress.Show(done++, QuoteName(file));
    std::string failure;
    if (!ProcessFile(options, file, out, fs, failure)) {
      progress.Clear();
      ReportFailure(err, file, failure);
      allDone = false;
    }
  });
  progress.Clear();
  if (!Flushed(out, err)) return kExitSomeFailed;
  return allDone ? kExitOk : kExitSomeFailed;
}

}  // namespace brindlewick::cli
