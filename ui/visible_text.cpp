#include "ui/visible_text.h"

#include "convert/common/invisible_chars.h"

namespace brindlewick {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 shows U+0000, on to U+241F for U+001F
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kReplacementCharacter = 0xFFFD;

}  // namespace

std::u16string WithVisibleControls(std::u16string text) {
  for (char16_t& c : text) {
    if (c < 0x20) {
      c = static_cast<char16_t>(kControlPictures + c);
    } else if (c == 0x7F) {
      c = kDeletePicture;
    } else if (IsInvisibleCharacter(c)) {
      c = kReplacementCharacter;
    }
  }
  return text;
}

}  // namespace brindlewick
