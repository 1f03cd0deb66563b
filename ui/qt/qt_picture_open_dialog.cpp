#include "ui/qt/qt_picture_open_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "ui/qt/path_bytes.h"
#include "ui/qt/picture_preview.h"

namespace brindlewick {
namespace {

// The name typed into the dialog's file name box, as a full path; empty for several quoted
// names or none.
QString TypedPath(const QFileDialog& dialog, const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty() || name.startsWith(QLatin1Char('"'))) return {};
  return dialog.directory().absoluteFilePath(name);
}

// Puts the preview in a column of its own to the right of everything the dialog shows, and
// keeps it on the highlighted file, or on the file whose name is typed.
void AddPreview(QFileDialog& dialog) {
  auto* preview = new PicturePreview(&dialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::ShowFile);
  if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(nameEdit, &QLineEdit::textEdited, preview,
                     [&dialog, preview](const QString& typed) { preview->ShowFile(TypedPath(dialog, typed)); });
  }
}

// The preview takes room from the file list; the dialog grows by as much, and the detail
// view's columns are sized to their contents, so that names, sizes and dates are not cut off.
void FitColumns(QFileDialog& dialog) {
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 440)));
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setStretchLastSection(false);
  }
}

}  // namespace

std::vector<std::string> QtPictureOpenDialog::Execute() {
  // A new dialog each time, so that no earlier choice is returned when the user cancels. No
  // caption is set: the dialog keeps its own default title for opening files.
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
  AddPreview(dialog);
  FitColumns(dialog);
  if (!memory_.InitialFile().empty()) dialog.selectFile(PathText(memory_.InitialFile()));
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<std::string> chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.push_back(PathBytes(QDir::toNativeSeparators(file)));
  memory_.Remember(chosen);
  return chosen;
}

}  // namespace brindlewick
