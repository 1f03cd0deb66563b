#include "cli/command_line.h"

#include "cli/options.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "convert/calc_file_reader.h"
#include "convert/convert_error.h"
#include "convert/file_io.h"
#include "convert/messages.h"
#include "convert/output_form.h"
#include "convert/sprite.h"
#include "convert/sprite_png.h"

namespace brindlewick::cli {
namespace {

constexpr const char* kProgram = "brindlewick-convert";

std::string Usage() {
  return
    "Usage: brindlewick-convert [OPTION]... FILE...\n"
    "Convert BMP pictures into TI-86 sprite files, and sprite files back into pictures.\n"
    "\n"
    "Each FILE is converted into a TI-86 string variable holding a packed monochrome\n"
    "sprite, written beside it as FILE with its extension replaced by .86s. Pixels\n"
    "that are not pure white become set pixels; pictures larger than " + messages::SpriteLimit() + "\n"
    "are refused.\n"
    "\n"
    "Options:\n"
    "  --format=FORMAT    the form each FILE's sprite is written in, beside it as\n"
    "                     FILE with its extension replaced by the form's:\n"
    "                       86s  a TI-86 string variable (the default)\n"
    "                       asm  Z80 assembler source: a label, then .db lines of\n"
    "                            the string's bytes in % binary\n"
    "                       hex  the rows as one line of upper-case hex digits\n"
    "                       86i  a TI-86 picture variable with the sprite at its\n"
    "                            top left; pictures larger than " + messages::PictureSize() + "\n"
    "                            are refused\n"
    "  -o, --output=PATH  write to PATH instead (with exactly one FILE); the\n"
    "                     variable's name and the label come from PATH's file name\n"
    "  --to-png           read each FILE as a .86s or .86i file and write its\n"
    "                     sprite as a one-bit PNG picture beside it, as FILE.png\n"
    "  --show             read each FILE as a .86s or .86i file and print its\n"
    "                     sprite as text ('#' for a set pixel, '.' for a clear one)\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 end of options: every following argument is a FILE\n"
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

void ReportFailure(std::ostream& err, const std::string& file, const std::string& message) {
  err << kProgram << ": " << file << ": " << message << '\n';
}

std::string TooLargeMessage(const ConvertOutcome& outcome, OutputForm form) {
  return form == OutputForm::kPicture ? messages::PictureTooLargeForPicture(outcome.width, outcome.height)
                                      : messages::PictureTooLarge(outcome.width, outcome.height);
}

void PrintSprite(std::ostream& out, const SpriteVarFile& file) {
  const TSpriteImage& sprite = file.sprite;
  out << file.name << ": " << sprite.width << " x " << sprite.height << '\n';
  std::string line(static_cast<std::size_t>(sprite.width), '.');
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const uint8_t byte = sprite.rows[static_cast<std::size_t>(y * sprite.bytesPerRow + x / 8)];
      line[static_cast<std::size_t>(x)] = (byte >> (7 - x % 8)) & 1 ? '#' : '.';
    }
    out << line << '\n';
  }
}

// Progress on one terminal line, rewritten for each file and cleared at the end.
class Progress {
 public:
  Progress(std::ostream& err, bool enabled, std::size_t total) : err_(err), enabled_(enabled && total > 1), total_(total) {}
  void Show(std::size_t done, const std::string& file) {
    if (enabled_) err_ << "\r\033[K[" << done + 1 << '/' << total_ << "] " << file << std::flush;
  }
  void Clear() {
    if (enabled_) err_ << "\r\033[K" << std::flush;
  }

 private:
  std::ostream& err_;
  bool enabled_;
  std::size_t total_;
};

// Whether `output` names the same existing file as `file` (by another path, too).
bool IsSameFile(const std::string& file, const std::string& output) {
  std::error_code ignored;
  try {
    return std::filesystem::equivalent(file, output, ignored);
  } catch (const std::exception&) {  // a name the system's code page cannot convert: not comparable
    return false;
  }
}

bool ProcessFile(const Options& options, const std::string& file, std::ostream& out, std::string& failure) {
  // --output naming the FILE itself would replace the picture (or the calculator file) with
  // what was made from it.
  if (!options.outputPath.empty() && IsSameFile(file, options.outputPath)) {
    failure = messages::kOutputIsTheFile;
    return false;
  }
  try {
    if (options.mode == Mode::kShow) {
      PrintSprite(out, ReadSpriteVarFile(*DefaultFileSystem().OpenForReading(file)));
      return true;
    }
    if (options.mode == Mode::kToPng) {
      WriteSpritePng(file, options.outputPath.empty() ? SpritePngFileName(file) : options.outputPath);
      return true;
    }
    const OutputRequest request{options.form.value_or(OutputForm::kString), options.outputPath};
    const ConvertOutcome outcome = ConvertPictureAs(file, request);
    if (outcome.result == crTooLarge) {
      failure = TooLargeMessage(outcome, request.form);
      return false;
    }
    return true;
  } catch (const ConvertError& e) {
    failure = e.what();
  } catch (const std::bad_alloc&) {
    failure = messages::kOutOfMemory;
  }
  return false;
}

void PrintUsageError(std::ostream& err, const std::string& message) {
  err << kProgram << ": " << message << '\n' << "Try '" << kProgram << " --help' for more information.\n";
}

}  // namespace

int RunConverter(std::span<const char* const> args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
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
  Progress progress(err, errIsTerminal && options.mode != Mode::kShow, parsed.fileCount);
  bool allDone = true;
  std::size_t done = 0;
  ForEachFile(args, [&](const char* arg) {
    const std::string file = arg;
    progress.Show(done++, file);
    std::string failure;
    if (!ProcessFile(options, file, out, failure)) {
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
