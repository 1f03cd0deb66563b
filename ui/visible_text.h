#pragma once

// Paths shown in the window as text, never as instructions to the text's layout: a control
// character in a file name (a line break, a tab, an escape) is shown as its visible symbol
// ("␊" for a line break), and the invisible characters that reorder or hide the text around
// them as "�", so that what the user reads is the name the file has.

#include <QString>
#include <QStyledItemDelegate>

namespace brindlewick {

QString WithVisibleControls(const QString& text);

// For a list or view whose entries are paths: shows each entry WithVisibleControls, while the
// entry's own text stays the path.
class VisibleControlsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace brindlewick
