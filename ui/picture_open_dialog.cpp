#include "ui/picture_open_dialog.h"

#include <QFileDialog>

namespace brindlewick {

QStringList FilePictureOpenDialog::Execute(QWidget* parent) {
  // A new dialog each time, so that no earlier choice is returned when the user cancels. No
  // caption is set: the dialog keeps its own default title for opening files.
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
  if (!firstChosenLastTime_.isEmpty()) dialog.selectFile(firstChosenLastTime_);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (!files.isEmpty()) firstChosenLastTime_ = files.front();
  return files;
}

}  // namespace brindlewick
