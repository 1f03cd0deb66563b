#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace brindlewick {

// WithVisibleControls (ui/visible_text.h) for Qt's strings.
QString WithVisibleControls(const QString& text);

// For a list or view whose entries are paths: shows each entry WithVisibleControls, while the
// entry's own text stays the path.
class VisibleControlsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace brindlewick
