#include "ui/picture_open_dialog.h"

#include <QFileDialog>
#include <QGridLayout>

#include "ui/picture_preview.h"

namespace brindlewick {
namespace {

// Puts the preview in a column of its own to the right of everything the dialog shows, and
// keeps it on the highlighted file.
void AddPreview(QFileDialog& dialog) {
  auto* preview = new PicturePreview(&dialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::ShowFile);
}

}  // namespace

QStringList FilePictureOpenDialog::Execute(QWidget* parent) {
  // A new dialog each time, so that no earlier choice is returned when the user cancels. No
  // caption is set: the dialog keeps its own default title for opening files.
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
  AddPreview(dialog);
  if (!firstChosenLastTime_.isEmpty()) dialog.selectFile(firstChosenLastTime_);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (!files.isEmpty()) firstChosenLastTime_ = files.front();
  return files;
}

}  // namespace brindlewick
