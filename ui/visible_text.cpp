#include "ui/visible_text.h"

namespace brindlewick {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 shows U+0000, on to U+241F for U+001F
constexpr char16_t kDeletePicture = 0x2421;

bool IsInvisibleFormatting(char16_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

QString WithVisibleControls(const QString& text) {
  QString shown = text;
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    if (code < 0x20) {
      c = QChar(static_cast<char16_t>(kControlPictures + code));
    } else if (code == 0x7F) {
      c = QChar(kDeletePicture);
    } else if (IsInvisibleFormatting(code)) {
      c = QChar::ReplacementCharacter;
    }
  }
  return shown;
}

// Before the base class sees it: it would turn a line break into a line separator.
QString VisibleControlsDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (value.typeId() == QMetaType::QString) return WithVisibleControls(value.toString());
  return QStyledItemDelegate::displayText(value, locale);
}

}  // namespace brindlewick
