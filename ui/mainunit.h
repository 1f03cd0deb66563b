#pragma once

// The program's one window: the list of pictures to convert, the buttons that edit it and
// start a conversion run, and the progress bar of the run.

#include <QWidget>
#include <memory>

#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/picture_open_dialog.h"
#include "ui/sorted_path_list.h"

namespace Ui {
class TMainForm;
}

namespace brindlewick {

class TMainForm final : public QWidget {
  Q_OBJECT

 public:
  // The window shows its dialogs and message boxes through `openPicDialog` and
  // `messageBoxes`, which the program gives real ones and tests give fakes.
  TMainForm(std::unique_ptr<PictureOpenDialog> openPicDialog, std::unique_ptr<MessageBoxes> messageBoxes,
            QWidget* parent = nullptr);
  ~TMainForm() override;

  // The event handlers. Each is bound to its control in the constructor and runs under the
  // common error report there.
  void AddFileBtnClick();
  void ConvertBtnClick();
  void SpriteFileListKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void RemFileBtnClick();
  void SpriteFileListClick();

 private:
  template <typename Sender, typename Signal, typename... Args>
  void Bind(Sender* sender, Signal signal, void (TMainForm::*handler)(Args...));

  void EnableConvertIfListed();
  void AdvanceProgress();

  std::unique_ptr<Ui::TMainForm> ui;
  std::unique_ptr<PictureOpenDialog> OpenPicDialog;
  std::unique_ptr<MessageBoxes> messageBoxes_;
  ErrorReport errorReport_;
  std::unique_ptr<SortedPathList> spriteFiles_;
};

}  // namespace brindlewick
