#pragma once

// The picture-open dialog: the user picks one or more existing BMP pictures. Behind a seam so
// that tests can choose the files instead of a person.

#include <QString>
#include <QStringList>

class QWidget;

namespace brindlewick {

class PictureOpenDialog {
 public:
  virtual ~PictureOpenDialog() = default;
  // Shows the dialog modally. Returns the chosen files as full paths in the order the dialog
  // gives them, or nothing when the user cancels.
  virtual QStringList Execute(QWidget* parent) = 0;
};

// The real dialog: Qt's own file dialog (not the desktop's, so that it can hold the preview),
// showing ".bmp" files, with several existing files selectable. It remembers the first file
// chosen and offers it as the initial file name next time.
class FilePictureOpenDialog final : public PictureOpenDialog {
 public:
  QStringList Execute(QWidget* parent) override;

 private:
  QString firstChosenLastTime_;
};

}  // namespace brindlewick
