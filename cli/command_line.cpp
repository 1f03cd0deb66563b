#include "cli/command_line.h"

#include "cli/options.h"

#include <ostream>
#include <string>
#include <string_view>

#include "convert/calc_file_reader.h"
#include "convert/convert_error.h"
#include "convert/file_io.h"
#include "convert/sprite.h"

namespace brindlewick::cli {
namespace {

constexpr const char* kProgram = "brindlewick-convert";

constexpr const char* kUsage =
    "Usage: brindlewick-convert [OPTION]... FILE...\n"
    "Convert BMP pictures into TI-86 sprite files.\n"
    "\n"
    "Each FILE is converted into a TI-86 string variable holding a packed monochrome\n"
    "sprite, written beside it as FILE with its extension replaced by .86s. Pixels\n"
    "that are not pure white become set pixels; pictures larger than 128 x 64 pixels\n"
    "are refused.\n"
    "\n"
    "By default a fully transparent pixel stays clear, and in a one-bit BMP picture\n"
    "the pixels of its first colour-table colour are set, whatever that colour is.\n"
    "--threshold, --dither and --invert replace that rule: they go by the luminance\n"
    "(0.299 R + 0.587 G + 0.114 B) each pixel shows with the picture drawn over\n"
    "white, for one-bit pictures too. When the default rule sets pixels that look\n"
    "nearly white (luminance 240 or more), or the lighter colour of a one-bit\n"
    "picture, a warning says how many and which option helps.\n"
    "\n"
    "Options:\n"
    "  --threshold=N      set the pixels whose luminance is below N (0 to 255):\n"
    "                     128 splits dark from light, 255 sets all but pure white\n"
    "  --dither[=METHOD]  dither, so that a grey area becomes the matching share of\n"
    "                     set pixels; METHOD is floyd-steinberg (the default),\n"
    "                     atkinson (more contrast: the lightest and darkest greys\n"
    "                     go white or black), ordered (Bayer 8 x 8) or none; pure\n"
    "                     black and pure white stay as they are\n"
    "  --invert           swap set and clear pixels within the picture's width, for\n"
    "                     light art on a dark background\n"
    "  --quiet            print no warnings\n"
    "  --show             read each FILE as a .86s sprite file and print its sprite\n"
    "                     as text ('#' for a set pixel, '.' for a clear one)\n"
    "                     instead of converting\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 end of options: every following argument is a FILE\n"
    "\n"
    "Exit status: 0 when every file was converted (or shown), 1 when any failed,\n"
    "2 on a usage error. Warnings do not change it.\n";

// Whether everything written to `out` reached it; says so on `err` when it did not.
bool Flushed(std::ostream& out, std::ostream& err) {
  if (out.flush()) return true;
  err << kProgram << ": cannot write the output\n";
  return false;
}

void ReportFailure(std::ostream& err, const std::string& file, const std::string& message) {
  err << kProgram << ": " << file << ": " << message << '\n';
}

std::string PixelCount(uint64_t count) { return std::to_string(count) + (count == 1 ? " pixel" : " pixels"); }

// What the default rule did that the picture's artist may not expect, and the option that
// helps; empty when nothing.
std::string WarningAbout(const DefaultRuleNotes& notes) {
  if (notes.nearWhiteSet > 0) {
    return "warning: " + PixelCount(notes.nearWhiteSet) + " nearly white but not pure white " +
           (notes.nearWhiteSet == 1 ? "is" : "are") + " set; --threshold=" + std::to_string(kNearWhiteLuminance) +
           " keeps " + (notes.nearWhiteSet == 1 ? "it" : "them") + " clear";
  }
  if (notes.lighterFirstColourSet > 0) {
    return "warning: the first colour of this one-bit picture is the lighter one, so its " +
           PixelCount(notes.lighterFirstColourSet) + " of that colour " +
           (notes.lighterFirstColourSet == 1 ? "is" : "are") + " set; --threshold=" +
           std::to_string(notes.separatingThreshold) + " sets the darker colour instead";
  }
  return {};
}

std::string TooLargeMessage(const ConvertOutcome& outcome) {
  return "the picture is " + std::to_string(outcome.width) + " x " + std::to_string(outcome.height) +
         " pixels, larger than 128 x 64 pixels";
}

void PrintSprite(std::ostream& out, const StringVarFile& file) {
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

// Converts or shows one file. On success `warning` may hold a warning's text.
bool ProcessFile(const Options& options, const std::string& file, std::ostream& out, std::string& failure,
                 std::string& warning) {
  try {
    if (options.mode == Mode::kShow) {
      PrintSprite(out, ReadStringVarFile(DefaultFileSystem().ReadWholeFile(file)));
      return true;
    }
    const ConvertOutcome outcome = ConvertPicture(file, DefaultFileSystem(), options.reduction);
    if (outcome.result == crTooLarge) {
      failure = TooLargeMessage(outcome);
      return false;
    }
    if (!options.quiet) warning = WarningAbout(outcome.notes);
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
    out << kUsage;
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
  Progress progress(err, errIsTerminal && options.mode == Mode::kConvert, parsed.fileCount);
  bool allDone = true;
  std::size_t done = 0;
  ForEachFile(args, [&](const char* arg) {
    const std::string file = arg;
    progress.Show(done++, file);
    std::string failure, warning;
    if (!ProcessFile(options, file, out, failure, warning)) {
      progress.Clear();
      ReportFailure(err, file, failure);
      allDone = false;
    } else if (!warning.empty()) {
      progress.Clear();
      ReportFailure(err, file, warning);
    }
  });
  progress.Clear();
  if (!Flushed(out, err)) return kExitSomeFailed;
  return allDone ? kExitOk : kExitSomeFailed;
}

}  // namespace brindlewick::cli
