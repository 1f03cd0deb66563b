#include "cli/command_line.h"

#include "cli/name_quoting.h"
#include "cli/options.h"
#include "cli/progress_line.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "convert/calc_file_reader.h"
#include "convert/current_error.h"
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

// The message with the path it ends with (the output's, the calculator file's or the
// picture's) quoted, and any other control byte made harmless, so that the report is one line.
std::string QuotedMessage(std::string message, const std::string& file, const std::string& output) {
  for (const std::string& path : {output, SpriteFileName(file), file}) {
    if (!path.empty() && message.size() > path.size() && message.ends_with(path)) {
      message = message.substr(0, message.size() - path.size()) + QuoteName(path);
      break;
    }
  }
  std::replace_if(
      message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return message;
}

void ReportFailure(std::ostream& err, const std::string& file, const std::string& output,
                   const std::string& message) {
  err << kProgram << ": " << QuoteName(file) << ": " << QuotedMessage(message, file, output) << '\n';
}

std::string TooLargeMessage(const ConvertOutcome& outcome, OutputForm form) {
  return form == OutputForm::kPicture ? messages::PictureTooLargeForPicture(outcome.width, outcome.height)
                                      : messages::PictureTooLarge(outcome.width, outcome.height);
}

void PrintSprite(std::ostream& out, const SpriteVarFile& file) {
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

// Where a FILE's result goes: the output named on the command line, or the name beside the
// FILE that the mode gives; empty for --show, which writes no file.
std::string OutputPathFor(const Options& options, const std::string& file) {
  if (!options.outputPath.empty()) return options.outputPath;
  switch (options.mode) {
    case Mode::kShow: return {};
    case Mode::kToPng: return SpritePngFileName(file);
    case Mode::kConvert: return FormFileName(file, options.form.value_or(OutputForm::kString));
  }
  return {};
}

// Converts, shows or turns back into a picture one file, writing to `output`; on failure says
// why in `failure`. Whatever it throws is caught here, as the window's error report catches it,
// so that one file never ends the batch.
bool ProcessFile(const Options& options, const std::string& file, const std::string& output, std::ostream& out,
                 FileSystem& fs, std::string& failure) {
  try {
    if (options.mode == Mode::kShow) {
      PrintSprite(out, ReadSpriteVarFile(*fs.OpenForReading(file)));
      return true;
    }
    if (options.mode == Mode::kToPng) {
      WriteSpritePng(file, output, fs);
      return true;
    }
    const OutputRequest request{options.form.value_or(OutputForm::kString), output};
    const ConvertOutcome outcome = ConvertPictureAs(file, request, fs);
    if (outcome.result == crTooLarge) {
      failure = TooLargeMessage(outcome, request.form);
      return false;
    }
    return true;
  } catch (...) {
    failure = CurrentErrorMessage();
  }
  return false;
}

void PrintUsageError(std::ostream& err, const std::string& message) {
  err << kProgram << ": " << message << '\n' << "Try '" << kProgram << " --help' for more information.\n";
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
    const std::string output = OutputPathFor(options, file);
    if (!ProcessFile(options, file, output, out, fs, failure)) {
      progress.Clear();
      ReportFailure(err, file, output, failure);
      allDone = false;
    }
  });
  progress.Clear();
  if (!Flushed(out, err)) return kExitSomeFailed;
  return allDone ? kExitOk : kExitSomeFailed;
}

}  // namespace brindlewick::cli
