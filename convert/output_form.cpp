#include "convert/output_form.h"

#include <array>
#include <utility>

#include "convert/asm_source.h"
#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/messages.h"
#include "convert/hex_line.h"
#include "convert/path_rules.h"
#include "convert/picture_file.h"

namespace brindlewick {
namespace {

struct FormName {
  OutputForm form;
  std::string_view name;
};
constexpr std::array kFormNames = {FormName{OutputForm::kString, "86s"}, FormName{OutputForm::kAsm, "asm"},
                                   FormName{OutputForm::kHex, "hex"}, FormName{OutputForm::kPicture, "86i"}};

}  // namespace

std::optional<OutputForm> ParseOutputForm(std::string_view name) {
  for (const FormName& entry : kFormNames) {
    if (entry.name == name) return entry.form;
  }
  return std::nullopt;
}

std::string_view FormExtension(OutputForm form) {
  switch (form) {
    case OutputForm::kString: return ".86s";
    case OutputForm::kAsm: return ".asm";
    case OutputForm::kHex: return ".hex";
    case OutputForm::kPicture: return ".86i";
  }
  return ".86s";
}

std::string FormFileName(std::string_view picturePath, OutputForm form) {
  return std::string(WithoutExtension(picturePath)) + std::string(FormExtension(form));
}

bool FitsForm(OutputForm form, int64_t width, int64_t height) {
  return form == OutputForm::kPicture ? FitsPicture(width, height) : FitsSprite(width, height);
}

std::vector<uint8_t> FormFileBytes(OutputForm form, std::string_view outputPath, std::string_view picturePath,
                                   const ConvertOutcome& converted) {
  switch (form) {
    case OutputForm::kString: return StringVarFileBytes(outputPath, converted.sprite);
    case OutputForm::kPicture: return PictureVarFileBytes(outputPath, converted.sprite);
    case OutputForm::kHex: return TextFileBytes(SpriteHexLine(converted.sprite));
    case OutputForm::kAsm: {
      const std::string label = AsmLabel(VariableNameFor(outputPath));
      const AsmSourceOf of{FileNamePart(picturePath), converted.width, converted.height, label};
      return TextFileBytes(SpriteAsmSource(of, converted.sprite));
    }
  }
  return {};
}

ConvertOutcome ConvertPictureAs(const std::string& path, const OutputRequest& request, FileSystem& fs) {
  const std::string outputPath = request.outputPath.empty() ? FormFileName(path, request.form) : request.outputPath;
  // A named output that is a folder, or that would leave the variable or label inside without
  // a name, is the output's fault; a hex line carries no name, so only a folder fails it.
  if (!request.outputPath.empty() && request.form != OutputForm::kHex && VariableNameField(outputPath).length == 0) {
    throw ConvertError(messages::CannotCreateFile(outputPath));
  }
  const auto convert = [&](InputFile& file) {
    ConvertOutcome outcome = ConvertAnyPicture(file, request.reduction);
    if (outcome.result == crConverted && !FitsForm(request.form, outcome.width, outcome.height)) {
      outcome.result = crTooLarge;
    }
    return outcome;
  };
  const auto fileBytes = [&](const ConvertOutcome& outcome) {
    return FormFileBytes(request.form, outputPath, path, outcome);
  };
  const OutputName name = request.outputPath.empty() ? OutputName::kAfterThePicture : OutputName::kGiven;
  return ConvertAndReplace(path, outputPath, name, fs, convert, fileBytes);
}

}  // namespace brindlewick
