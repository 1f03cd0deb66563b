#include "cli/command_line.h"

#include "cli/batch_outputs.h"
#include "cli/captured_outputs.h"
#include "cli/name_quoting.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/terminal.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "cli/group_text.h"
#include "convert/calc/calc_file_reader.h"
#include "convert/calc/sprite_group_reader.h"
#include "convert/common/current_error.h"
#include "convert/common/messages.h"
#include "convert/conversion.h"

namespace brindlewick::cli {
namespace {

constexpr const char* kProgram = "brindlewick-convert";

std::string Usage() {
  return
    "Usage: brindlewick-convert [OPTION]... [--] FILE...\n"
    "Convert BMP, PNG and GIF pictures into TI-86 sprite files, and sprite files back\n"
    "into pictures.\n"
    "\n"
    "Each FILE is converted into a TI-86 string variable holding a packed monochrome\n"
    "sprite, written beside it as FILE with its extension replaced by .86s. A FILE is\n"
    "read as BMP, PNG (every kind) or GIF (its first frame) by its content, whatever\n"
    "its name. Pixels that are not pure white become set pixels; fully transparent\n"
    "ones stay clear, and partly transparent ones are drawn over white first. In a\n"
    "one-bit BMP picture the pixels of its first colour-table colour become set.\n"
    "Pictures larger than " + messages::SpriteLimit() + " are refused.\n"
    "\n"
    "--threshold, --dither and --invert replace that rule: they go by the luminance\n"
    "(0.299 R + 0.587 G + 0.114 B) each pixel shows with the picture drawn over\n"
    "white, for one-bit BMP pictures too. When the default rule sets pixels that\n"
    "look nearly white (luminance 240 or more), or the lighter colour of a one-bit\n"
    "BMP picture, a warning says how many and which option helps.\n"
    "\n"
    "Sheets, animations, masks and grey pictures become one TI-86 group file, FILE\n"
    "with its extension replaced by .86g, holding one string variable per sprite,\n"
    "mask or plane. The variables are named after FILE: tiles and frames numbered\n"
    "from 0, zero-padded (sheet00, sheet01, ...), then 'm' for a mask, 'd' and 'l'\n"
    "for the dark and light planes, every name cut to 8 characters.\n"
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
    "  --format=FORMAT    the form each FILE's sprite is written in, beside it as\n"
    "                     FILE with its extension replaced by the form's:\n"
    "                       86s  a TI-86 string variable (the default)\n"
    "                       asm  Z80 assembler source: a label, then .db lines of\n"
    "                            the string's bytes in % binary\n"
    "                       hex  the rows as one line of upper-case hex digits\n"
    "                       86i  a TI-86 picture variable with the sprite at its\n"
    "                            top left; pictures larger than " + messages::PictureSize() + "\n"
    "                            are refused\n"
    "                     A group (--tile, --frames, --mask, --gray) as asm: one\n"
    "                     source, a label per string and NAME_table, every\n"
    "                     string's address in order; as hex: one line per\n"
    "                     string; not as 86i\n"
    "  -o, --output=PATH  write to PATH instead (with exactly one FILE); the\n"
    "                     variable's name and the label come from PATH's file name;\n"
    "                     -o - writes to standard output, the name coming from\n"
    "                     FILE, but never a binary file to a terminal\n"
    "  --to-png           read each FILE as a .86s or .86i file and write its\n"
    "                     sprite as a one-bit PNG picture beside it, as FILE.png\n"
    "                     (a .86g file: one picture per sprite, FILE.NAME.png,\n"
    "                     NAME the variable's; sheet.86g gives sheet.86g.sheet00.png\n"
    "                     and on; an interleaved mask is a picture of its own,\n"
    "                     FILE.NAME_mask.png)\n"
    "  --tile=WxH         read the picture as a sheet of W x H tiles (each at most\n"
    "                     128 x 64; the sheet at most 4096 x 4096), left to right,\n"
    "                     top to bottom, one sprite per tile; a sheet that is not\n"
    "                     a whole number of tiles is refused\n"
    "  --frames           one sprite for every frame of an animated GIF, in order,\n"
    "                     each as the animation shows it at that moment (drawn over\n"
    "                     the frames before it as their disposal says), numbered\n"
    "  --skip-blank       with --tile or --frames: leave out sprites with no set\n"
    "                     pixel (with --mask, only the fully transparent ones)\n"
    "  --dedupe           with --tile or --frames: keep only the first of identical\n"
    "                     sprites\n"
    "  --mask[=interleaved]\n"
    "                     write each sprite's AND mask after it, a 1 bit where the\n"
    "                     picture is transparent (alpha 0 or the --key colour); the\n"
    "                     sprite is clear there. =interleaved: one string instead,\n"
    "                     each sprite byte followed by its mask byte (a .86s file\n"
    "                     unless --tile or --frames is given)\n"
    "  --key=RRGGBB       pixels of this colour (six hex digits) are transparent\n"
    "  --gray=LEVELS      LEVELS is 4 (black, dark grey, light grey, white, by\n"
    "                     luminance) or 3 (black, grey, white): two planes, the\n"
    "                     dark one first (black and dark grey), then the light one\n"
    "                     (black and light grey)\n"
    "  --show             read each FILE as a .86s or .86i file and print its sprite\n"
    "                     as text ('#' for a set pixel, '.' for a clear one)\n"
    "                     instead of converting; a .86g file's every sprite, grey\n"
    "                     planes as one picture ('#', '+', '-', '.' from black to\n"
    "                     white), an interleaved mask's transparent pixels as ' '\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 end of options: every following argument is a FILE\n"
    "\n"
    "Exit status: 0 when every file was converted (or shown), 1 when any failed,\n"
    "2 on a usage error. Warnings do not change it.\n";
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

// The message with the path it ends with (the output's, the calculator file's or the
// picture's) quoted, and any other control byte made harmless, so that the report is one line.
std::string QuotedMessage(std::string message, const std::string& file, const std::string& output) {
  for (const std::string& path : {output, SpriteFileName(file), file}) {
    if (!path.empty() && message.size() > path.size() && message.ends_with(path)) {
      message = message.substr(0, message.size() - path.size()) + QuoteName(path);
      break;
    }
  }
  return WithoutControlBytes(std::move(message));
}

void ReportFailure(std::ostream& err, const std::string& file, const std::string& output,
                   const std::string& message) {
  err << kProgram << ": " << QuoteName(file) << ": " << QuotedMessage(message, file, output) << '\n';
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

std::string TooLargeMessage(const ConversionResult& converted, OutputForm form) {
  return form == OutputForm::kPicture ? messages::PictureTooLargeForPicture(converted.width, converted.height)
                                      : messages::PictureTooLarge(converted.width, converted.height);
}

void ShowCalcFile(std::ostream& out, InputFile& file) {
  if (const std::optional<std::vector<GroupSprite>> group = ReadIfSpriteGroup(file)) {
    PrintSpriteGroup(out, *group);
  } else {
    const SpriteVarFile one = ReadSpriteVarFile(file);
    PrintSprite(out, one.name, one.sprite);
  }
}

// What the options ask of the conversion of `file`: the output named on the command line, or
// the pipeline's own name beside the FILE.
ConversionRequest RequestFor(const Options& options, const std::string& file) {
  ConversionRequest request;
  request.picturePath = file;
  request.form = options.mode == Mode::kToPng ? OutputForm::kPng : options.form.value_or(OutputForm::kString);
  request.reduction = options.reduction;
  request.pieces = options.group;
  request.outputPath = options.outputPath;
  return request;
}

// Where a FILE's result goes, as the conversion works it out; empty for --show, which writes
// no file.
std::string OutputPathOf(const Options& options, const std::string& file) {
  return options.mode == Mode::kShow ? std::string() : OutputPathFor(RequestFor(options, file));
}

// Converts, shows or turns back into a picture one file; on failure says why in `failure`, on
// success `warning` may hold a warning's text. Whatever it throws is caught here, as the
// window's error report catches it, so that one file never ends the batch.
bool ProcessFile(const Options& options, const std::string& file, std::ostream& out, FileSystem& fs,
                 std::string& failure, std::string& warning) {
  try {
    if (options.mode == Mode::kShow) {
      ShowCalcFile(out, *fs.OpenForReading(file));
      return true;
    }
    const ConversionRequest request = RequestFor(options, file);
    const ConversionResult converted = Convert(request, fs);
    if (converted.result == crTooLarge) {
      failure = TooLargeMessage(converted, request.form);
      return false;
    }
    if (!options.quiet) warning = WarningAbout(converted.notes);
    return true;
  } catch (...) {
    failure = CurrentErrorMessage();
  }
  return false;
}

// The extension of the file the default name gives `output`, when the file is binary (a
// calculator file or a PNG); empty for the text forms, which a terminal may show.
std::string BinaryExtension(const std::string& output) {
  const std::size_t dot = output.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : output.substr(dot);
  return extension == ".asm" || extension == ".hex" ? std::string() : extension;
}

// `-o -`: converts the one FILE in memory, then writes the one file's bytes to `out`, so that
// a failure leaves `out` untouched.
bool ProcessToStandardOutput(const Options& options, const std::string& file, std::ostream& out, FileSystem& fs,
                             std::string& failure, std::string& warning) {
  CapturedOutputs captured(fs);
  if (!ProcessFile(options, file, out, captured, failure, warning)) return false;
  if (captured.Outputs().size() != 1) {
    failure = "its " + std::to_string(captured.Outputs().size()) +
              " pictures cannot all go to standard output; give -o PATH instead";
    warning.clear();
    return false;
  }
  const std::vector<uint8_t>& bytes = captured.Outputs().front().bytes;
  UseBinaryStandardOutput();
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return true;
}

void PrintUsageError(std::ostream& err, const std::string& message) {
  err << kProgram << ": " << WithoutControlBytes(message) << '\n' << "Try '" << kProgram << " --help' for more information.\n";
}

}  // namespace

int RunConverter(std::span<const char* const> args, std::ostream& out, std::ostream& err, std::size_t progressWidth,
                 FileSystem& fs, bool outIsTerminal) {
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
  if (options.toStandardOutput && outIsTerminal) {
    // As compressors do: a binary file's bytes would only garble the terminal.
    std::string file;
    ForEachFile(args, [&](const char* arg) { file = arg; });
    const std::string extension = BinaryExtension(OutputPathOf(options, file));
    if (!extension.empty()) {
      err << kProgram << ": not writing a binary " << extension
          << " file to a terminal; redirect standard output, or give -o PATH\n";
      return kExitSomeFailed;
    }
  }

  // --show writes the sprites to the terminal, and -o - the file: a progress line would run
  // into them.
  const bool writesToOut = options.mode == Mode::kShow || options.toStandardOutput;
  ProgressLine progress(err, writesToOut ? 0 : progressWidth, parsed.fileCount);
  bool allDone = true;
  std::size_t done = 0;
  BatchOutputs written(fs);
  ForEachFile(args, [&](const char* arg) {
    const std::string file = arg;
    progress.Show(done++, QuoteName(file));
    std::string failure, warning;
    const std::string output = OutputPathOf(options, file);
    bool processed = false;
    if (options.toStandardOutput) {
      processed = ProcessToStandardOutput(options, file, out, fs, failure, warning);
    } else if (!output.empty() && written.WrittenFromAnother(file, output)) {
      failure = messages::WrittenFromAnotherFile(output);
    } else {
      processed = ProcessFile(options, file, out, fs, failure, warning);
      if (processed && !output.empty()) written.Add(file, output);
    }
    if (!processed) {
      progress.Clear();
      ReportFailure(err, file, output, failure);
      allDone = false;
    } else if (!warning.empty()) {
      progress.Clear();
      ReportFailure(err, file, output, warning);
    }
  });
  progress.Clear();
  if (!Flushed(out, err)) return kExitSomeFailed;
  return allDone ? kExitOk : kExitSomeFailed;
}

}  // namespace brindlewick::cli
