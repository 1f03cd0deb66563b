#pragma once

// The forms a converted sprite is written in, and the conversion the command line runs: one
// picture to one file in the form asked for, beside the picture or at a path of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/file_io.h"
#include "convert/reduction_options.h"
#include "convert/sprite.h"

namespace brindlewick {

enum class OutputForm {
  kString,   // .86s, a string variable holding the sprite string
  kAsm,      // .asm, Z80 assembler source of the sprite string
  kHex,      // .hex, the rows as one line of hex digits
  kPicture,  // .86i, a picture variable with the sprite at its top left
};

// The form named on the command line ("86s", "asm", "hex", "86i"), if it is one.
std::optional<OutputForm> ParseOutputForm(std::string_view name);

// The extension of the form's files, with its dot.
std::string_view FormExtension(OutputForm form);

// The picture's path with the extension of its file-name part replaced by the form's.
std::string FormFileName(std::string_view picturePath, OutputForm form);

// Whether a picture of this size can be written in the form.
bool FitsForm(OutputForm form, int64_t width, int64_t height);

// The bytes of a text form's file (assembler source, hex lines), as the text holds them.
inline std::vector<uint8_t> TextFileBytes(std::string_view text) { return {text.begin(), text.end()}; }

// The file's bytes for a converted picture: `outputPath` names the variable (and the label),
// `picturePath` is the picture's, for the assembler source's opening comment.
std::vector<uint8_t> FormFileBytes(OutputForm form, std::string_view outputPath, std::string_view picturePath,
                                   const ConvertOutcome& converted);

struct OutputRequest {
  OutputForm form = OutputForm::kString;
  std::string outputPath;  // empty: FormFileName beside the picture
  ReductionOptions reduction;
};

// The form's file beside the picture, reduced by the default rule.
inline OutputRequest BesideThePicture(OutputForm form) {
  OutputRequest request;
  request.form = form;
  return request;
}

// Converts the picture at `path` (BMP, PNG or GIF, as ConvertAnyPicture reads them) and
// replaces the file the request names with the result.
// Nothing is written for a picture that fails to load or is too large for the form
// (crTooLarge).
ConvertOutcome ConvertPictureAs(const std::string& path, const OutputRequest& request,
                                FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
