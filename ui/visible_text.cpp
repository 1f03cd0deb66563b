#include "ui/visible_text.h"

namespace brindlewick {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 shows U+0000, on to U+241F for U+001F
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kReplacementCharacter = 0xFFFD;

bool IsInvisibleFormatting(char16_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::u16string WithVisibleControls(std::u16string text) {
  for (char16_t& c : text) {
    if (c < 0x20) {
      c = static_cast<char16_t>(kControlPictures + c);
    } else if (c == 0x7F) {
      c = kDeletePicture;
    } else if (IsInvisibleFormatting(c)) {
      c = kReplacementCharacter;
    }
  }
  return text;
}

}  // namespace brindlewick
