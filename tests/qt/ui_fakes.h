#pragma once

// Stand-ins for the window's dialogs and message boxes, answering in place of a person.

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ui/qt/mainunit.h"
#include "ui/qt/path_bytes.h"
#include "ui/message_boxes.h"
#include "ui/qt/qt_picture_open_dialog.h"

namespace brindlewick::test {

// Returns the queued choices, one per showing; an empty choice is a cancelled dialog.
class FakePictureOpenDialog final : public PictureOpenDialog {
 public:
  std::vector<std::string> Execute() override {
    ++shown;
    if (onExecute) onExecute();
    if (choices.empty()) return {};
    std::vector<std::string> files;
    for (const QString& file : choices.front()) files.push_back(PathBytes(file));
    choices.pop_front();
    return files;
  }

  std::deque<QStringList> choices;
  std::function<void()> onExecute;  // runs while the dialog "shows"
  int shown = 0;
};

// Records every message box; `onShow` runs while the box "shows".
class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void Show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    if (onShow) onShow();
  }

  std::vector<MessageBoxRequest> shown;
  std::function<void()> onShow;
};

// A main window wired to the fakes above.
struct FormUnderTest {
  FormUnderTest() {
    auto dialogOwned = std::make_unique<FakePictureOpenDialog>();
    auto boxesOwned = std::make_unique<RecordingMessageBoxes>();
    dialog = dialogOwned.get();
    boxes = boxesOwned.get();
    form = std::make_unique<TMainForm>(std::move(dialogOwned), std::move(boxesOwned));
  }

  template <typename Control>
  Control* Find(const char* name) const {
    return form->findChild<Control*>(QString::fromLatin1(name));
  }

  // Chooses `files` in the dialog through the Add button.
  void Add(const QStringList& files) const {
    dialog->choices.push_back(files);
    Find<QPushButton>("AddFileBtn")->click();
  }

  QStringList Entries() const {
    QStringList entries;
    const auto* list = Find<QListWidget>("SpriteFileList");
    for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
    return entries;
  }

  FakePictureOpenDialog* dialog = nullptr;
  RecordingMessageBoxes* boxes = nullptr;
  std::unique_ptr<TMainForm> form;
};

}  // namespace brindlewick::test
