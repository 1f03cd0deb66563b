#pragma once

#include "ui/dialog_choice.h"
#include "ui/picture_open_dialog.h"

namespace brindlewick {

// The real dialog: Qt's own file dialog (not the desktop's, so that it can hold the preview),
// over the active window, showing ".bmp" files, with several existing files selectable. It
// offers the first file chosen the time before as its initial file name.
class QtPictureOpenDialog final : public PictureOpenDialog {
 public:
  std::vector<std::string> Execute() override;

 private:
  DialogChoiceMemory memory_;
};

}  // namespace brindlewick
