#include "convert/calc/variable_names.h"

#include "convert/calc/calc_file.h"
#include "convert/common/convert_error.h"
#include "convert/files/path_rules.h"

namespace brindlewick {
namespace {

std::size_t DigitsOf(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace

GroupNames::GroupNames(std::string_view picturePath, std::size_t count, bool numbered, std::size_t longestSuffix) {
  std::string_view base = FileNamePart(WithoutExtension(picturePath));
  if (base.empty()) throw ConvertError(messages::kNoVariableName);
  digits_ = numbered && count > 0 ? DigitsOf(count - 1) : 0;
  // At least one character of the picture's name stays, so that the names say whose they are.
  if (digits_ + longestSuffix >= kNameFieldSize) throw ConvertError(messages::kTooManyToName);
  base_ = std::string(base.substr(0, kNameFieldSize - digits_ - longestSuffix));
}

std::string GroupNames::Name(std::size_t picture, std::string_view suffix) const {
  std::string name = base_;
  if (digits_ > 0) {
    const std::string number = std::to_string(picture);
    name.append(digits_ - number.size(), '0').append(number);
  }
  return name.append(suffix);
}

}  // namespace brindlewick
