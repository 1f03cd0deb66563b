#pragma once

// The converter's options: what a command line asks for, parsed from one table of options so
// that a new option is one row and one field.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/forms/output_form.h"
#include "convert/reduce/reduction_options.h"
#include "convert/groups/group_builder.h"

namespace brindlewick::cli {

// What to do with each FILE: convert a picture, print a calculator file's sprite, or turn a
// calculator file back into a picture.
enum class Mode { kConvert, kShow, kToPng };

struct Options {
  Mode mode = Mode::kConvert;
  // --threshold, --dither and --invert, one field each.
  ReductionOptions reduction;
  bool quiet = false;  // no warnings
  // --format: the form a picture is converted to; empty when not given (the string, .86s).
  std::optional<OutputForm> form;
  // --output: the one file written, in place of the name beside the FILE; empty when not given.
  std::string outputPath;
  // --output=-: the one FILE's result goes to standard output, named after the FILE as it
  // would be beside it; outputPath stays empty.
  bool toStandardOutput = false;
  // Tiles, masks and grey planes; WantsGroupConversion says whether any was asked for.
  GroupRequest group;
};

// The result of parsing: either the options and the number of FILE arguments, or something
// to print and exit with.
struct ParsedCommandLine {
  Options options;
  std::size_t fileCount = 0;
  bool help = false;
  bool version = false;
  // A usage error's text ("unknown option '-x'"), for a line of its own; empty when none.
  std::string usageError;
};

ParsedCommandLine ParseCommandLine(std::span<const char* const> args);

// Calls `visit(file)` for every FILE argument in order, reading the arguments in place. The
// arguments are scanned by the same tokenizer as ParseCommandLine's, so that the two always
// agree on which arguments are FILEs.
void ForEachFile(std::span<const char* const> args, const std::function<void(const char*)>& visit);

// The converter's --help text, written beside the table of options it describes.
std::string Usage();

}  // namespace brindlewick::cli
