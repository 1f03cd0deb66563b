#include "ui/qt/visible_controls_delegate.h"

#include "ui/visible_text.h"

namespace brindlewick {

QString WithVisibleControls(const QString& text) {
  return QString::fromStdU16String(WithVisibleControls(text.toStdU16String()));
}

// Before the base class sees it: it would turn a line break into a line separator.
QString VisibleControlsDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (value.typeId() == QMetaType::QString) return WithVisibleControls(value.toString());
  return QStyledItemDelegate::displayText(value, locale);
}

}  // namespace brindlewick
