#include "cli/options.h"

#include <array>
#include <functional>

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
  parsed.options.mode = mode;
  return {};
}

const std::array kOptions = {
    OptionSpec{"help", 'h', Value::kNone, [](ParsedCommandLine& p, auto) { p.help = true; return std::string(); }},
    OptionSpec{"version", 0, Value::kNone, [](ParsedCommandLine& p, auto) { p.version = true; return std::string(); }},
    OptionSpec{"show", 0, Value::kNone, [](ParsedCommandLine& p, auto) { return SetMode(p, Mode::kShow); }},
};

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
  return parsed;
}

}  // namespace brindlewick::cli
