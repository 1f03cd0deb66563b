#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <functional>

#include "convert/conversion.h"

namespace brindlewick::cli {
namespace {

enum class Value { kNone, kRequired, kOptional };

// One option: its long name (without "--"), an optional one-letter short name, whether it
// takes a value, and what it does to the options. `apply` returns a usage error's text, or
// an empty string when the value is good.
struct OptionSpec {
  std::string_view longName;
  char shortName;
  Value value;
  std::function<std::string(ParsedCommandLine&, std::optional<std::string_view>)> apply;
};

std::string SetMode(ParsedCommandLine& parsed, Mode mode) {
  if (parsed.options.mode != Mode::kConvert && parsed.options.mode != mode) {
    return "--show and --to-png cannot be combined";
  }
  parsed.options.mode = mode;
  return {};
}

std::string InvalidValue(std::string_view option, std::string_view value, std::string_view wanted) {
  return "invalid value '" + std::string(value) + "' for '--" + std::string(option) + "': " + std::string(wanted);
}

std::string SetThreshold(ParsedCommandLine& parsed, std::string_view value) {
  // Digits only: no sign, no spaces, no "0x"; up to three of them, so nothing overflows.
  const bool digits = !value.empty() && value.size() <= 3 &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  int threshold = 256;
  if (digits) threshold = std::stoi(std::string(value));
  if (threshold > 255) return InvalidValue("threshold", value, "give a whole number from 0 to 255");
  parsed.options.reduction.threshold = threshold;
  return {};
}

// The method's name, ignoring letter case, '-' and '_', so that ImageMagick's spelling
// (FloydSteinberg) works as well as GIMP's (Floyd-Steinberg).
std::string FoldedName(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c != '-' && c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

std::string SetDither(ParsedCommandLine& parsed, std::optional<std::string_view> value) {
  // "o8x8" is ImageMagick's name for its 8 x 8 ordered-dither map.
  constexpr std::array<std::pair<std::string_view, DitherMethod>, 5> kMethods = {{
      {"floydsteinberg", DitherMethod::kFloydSteinberg},
      {"atkinson", DitherMethod::kAtkinson},
      {"ordered", DitherMethod::kOrdered},
      {"o8x8", DitherMethod::kOrdered},
      {"none", DitherMethod::kNone},
  }};
  if (!value) {
    parsed.options.reduction.dither = DitherMethod::kFloydSteinberg;
    return {};
  }
  const std::string folded = FoldedName(*value);
  for (const auto& [name, method] : kMethods) {
    if (folded == name) {
      parsed.options.reduction.dither = method;
      return {};
    }
  }
  return InvalidValue("dither", *value, "give floyd-steinberg, atkinson, ordered or none");
}

std::string SetFlag(bool& flag) {
  flag = true;
  return {};
}

std::string SetForm(ParsedCommandLine& parsed, std::string_view value) {
  parsed.options.form = ParseOutputForm(value);
  return parsed.options.form ? std::string() : InvalidValue("format", value, "give 86s, asm, hex or 86i");
}

std::string SetOutput(ParsedCommandLine& parsed, std::string_view value) {
  if (value.empty()) return InvalidValue("output", value, "give a file's path");
  // "-" is standard output, as for other command-line tools; a file of that name is "./-".
  if (value == "-") {
    parsed.options.toStandardOutput = true;
    parsed.options.outputPath.clear();
  } else {
    parsed.options.toStandardOutput = false;
    parsed.options.outputPath = value;
  }
  return {};
}

// A whole number, every character of `text` a digit of `base`.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' || text[0] == '+') {
    return std::nullopt;
  }
  return value;
}

// "WxH", each from 1 up to a sprite's size.
std::string SetTile(ParsedCommandLine& p, std::string_view value) {
  const std::size_t x = value.find('x');
  const auto width = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || !FitsSprite(*width, *height)) {
    return InvalidValue("tile", value, "give WxH, a tile of 1 x 1 to 128 x 64 pixels");
  }
  p.options.group.tile = TileSize{*width, *height};
  return {};
}

std::string SetMask(ParsedCommandLine& p, std::optional<std::string_view> value) {
  if (!value) {
    p.options.group.form.mask = MaskLayout::kSeparate;
  } else if (*value == "interleaved") {
    p.options.group.form.mask = MaskLayout::kInterleaved;
  } else {
    return InvalidValue("mask", *value, "give interleaved, or no value");
  }
  return {};
}

// Six hex digits, RRGGBB.
std::string SetKey(ParsedCommandLine& p, std::string_view value) {
  const auto colour = value.size() == 6 ? ParseWhole<uint32_t>(value, 16) : std::nullopt;
  if (!colour) return InvalidValue("key", value, "give a colour as six hex digits, RRGGBB");
  p.options.group.form.key = *colour;
  return {};
}

std::string SetGray(ParsedCommandLine& p, std::string_view value) {
  if (value != "3" && value != "4") return InvalidValue("gray", value, "give 3 or 4 levels");
  p.options.group.form.grayLevels = value[0] - '0';
  return {};
}

// The option that chose a mode other than converting.
std::string ModeOptionName(Mode mode) { return mode == Mode::kShow ? "--show" : "--to-png"; }

// Group options that only mean something together with another.
std::string GroupConflictOf(const Options& options) {
  const GroupRequest& group = options.group;
  if (group.frames && group.tile) return "--frames and --tile cannot be combined: an animation's frames are not cut into tiles";
  if ((group.skipBlank || group.dedupe) && !group.tile && !group.frames) return "--skip-blank and --dedupe need --tile or --frames";
  if (group.form.grayLevels != 0 && group.form.mask == MaskLayout::kInterleaved) {
    return "--mask=interleaved and --gray cannot be combined: the mask is woven into one sprite, not into two planes; use --mask";
  }
  if (group.form.grayLevels != 0 && !options.reduction.IsDefault()) {
    return "--gray and --threshold, --dither or --invert cannot be combined: the grey levels go by luminance";
  }
  if (options.mode != Mode::kConvert && WantsGroupConversion(group)) {
    return "--tile, --frames, --skip-blank, --dedupe, --mask, --key and --gray apply to converting, not to " +
           ModeOptionName(options.mode);
  }
  if (options.form == OutputForm::kPicture && WantsGroupConversion(group)) {
    return "--format=86i cannot be combined with --tile, --frames, --mask, --key or --gray: a picture variable holds one "
           "screen; use 86s, asm or hex";
  }
  return {};
}

const std::array kOptions = {
    OptionSpec{"help", 'h', Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.help); }},
    OptionSpec{"version", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.version); }},
    OptionSpec{"show", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetMode(p, Mode::kShow); }},
    OptionSpec{"threshold", 0, Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetThreshold(p, *v); }},
    OptionSpec{"dither", 0, Value::kOptional, [](ParsedCommandLine& p, auto v) { return SetDither(p, v); }},
    OptionSpec{"invert", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.options.reduction.invert); }},
    OptionSpec{"quiet", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.options.quiet); }},
    OptionSpec{"to-png", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetMode(p, Mode::kToPng); }},
    OptionSpec{"format", 0, Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetForm(p, *v); }},
    OptionSpec{"output", 'o', Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetOutput(p, *v); }},
    OptionSpec{"tile", 0, Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetTile(p, *v); }},
    OptionSpec{"frames", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.options.group.frames); }},
    OptionSpec{"skip-blank", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.options.group.skipBlank); }},
    OptionSpec{"dedupe", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetFlag(p.options.group.dedupe); }},
    OptionSpec{"mask", 0, Value::kOptional, [](ParsedCommandLine& p, auto v) { return SetMask(p, v); }},
    OptionSpec{"key", 0, Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetKey(p, *v); }},
    OptionSpec{"gray", 0, Value::kRequired, [](ParsedCommandLine& p, auto v) { return SetGray(p, *v); }},
};

// Options that make no sense together or with the FILEs given, found once every argument is read.
std::string ConflictOf(const ParsedCommandLine& parsed) {
  const Options& options = parsed.options;
  if (options.reduction.threshold && options.reduction.dither != DitherMethod::kNone) {
    return "--threshold and --dither cannot be combined: dithering makes its own thresholds";
  }
  if (options.mode != Mode::kConvert && !options.reduction.IsDefault()) {
    return "--threshold, --dither and --invert apply to converting, not to " + ModeOptionName(options.mode);
  }
  if (options.form && options.mode != Mode::kConvert) return "--format applies to converting, not to --show or --to-png";
  const bool outputGiven = !options.outputPath.empty() || options.toStandardOutput;
  if (outputGiven && options.mode == Mode::kShow) return "--output cannot be combined with --show";
  // Two FILEs written to one output would leave only the last one's.
  if (outputGiven && parsed.fileCount > 1) return "--output needs exactly one FILE";
  return {};
}

const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.longName == name) return &spec;
  }
  return nullptr;
}

const OptionSpec* FindShort(char name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.shortName != 0 && spec.shortName == name) return &spec;
  }
  return nullptr;
}

// A recognised option argument split into its spec and its inline value ("--name=VALUE",
// "-oVALUE"), or no spec when the option is unknown.
struct OptionArgument {
  const OptionSpec* spec = nullptr;
  std::optional<std::string_view> inlineValue;
};

OptionArgument Recognise(std::string_view arg) {
  OptionArgument result;
  if (arg.starts_with("--")) {
    std::string_view name = arg.substr(2);
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      result.inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    result.spec = FindLong(name);
  } else if (arg.size() >= 2) {
    result.spec = FindShort(arg[1]);
    if (arg.size() > 2) result.inlineValue = arg.substr(2);
  }
  return result;
}

}  // namespace

bool ConsumesNextArgument(std::string_view arg) {
  const OptionArgument option = Recognise(arg);
  return option.spec != nullptr && option.spec->value == Value::kRequired && !option.inlineValue;
}

ParsedCommandLine ParseCommandLine(std::span<const char* const> args) {
  ParsedCommandLine parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (IsFileArgument(arg, optionsEnded)) {
      ++parsed.fileCount;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionArgument option = Recognise(arg);
    if (option.spec == nullptr || (option.spec->value == Value::kNone && option.inlineValue)) {
      // "-hx" or "--show=1": an option that takes no value, given one, is not that option.
      parsed.usageError = "unknown option '" + std::string(arg) + "'";
      return parsed;
    }
    std::optional<std::string_view> value = option.inlineValue;
    if (option.spec->value == Value::kRequired && !value) {
      if (i + 1 == args.size()) {
        parsed.usageError = "option '" + std::string(arg) + "' needs a value";
        return parsed;
      }
      value = args[++i];
    }
    parsed.usageError = option.spec->apply(parsed, value);
    // --help and --version answer at once, whatever follows them.
    if (!parsed.usageError.empty() || parsed.help || parsed.version) return parsed;
  }
  parsed.usageError = ConflictOf(parsed);
  if (parsed.usageError.empty()) parsed.usageError = GroupConflictOf(parsed.options);
  return parsed;
}

}  // namespace brindlewick::cli
