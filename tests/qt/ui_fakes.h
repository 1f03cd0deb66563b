#pragma once

// The Qt window on the stand-ins for its dialogs and message boxes, which answer in place of a
// person.

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/fake_dialogs.h"
#include "ui/qt/mainunit.h"
#include "ui/qt/path_bytes.h"

namespace brindlewick::test {

// A main window wired to the dialog and message boxes of fake_dialogs.h.
struct FormUnderTest {
  FormUnderTest() {
    auto dialogOwned = std::make_unique<FakeDialog>();
    auto boxesOwned = std::make_unique<RecordingBoxes>();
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
    std::vector<std::string> chosen;
    for (const QString& file : files) chosen.push_back(PathBytes(file));
    dialog->choices.push_back(std::move(chosen));
    Find<QPushButton>("AddFileBtn")->click();
  }

  QStringList Entries() const {
    QStringList entries;
    const auto* list = Find<QListWidget>("SpriteFileList");
    for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
    return entries;
  }

  FakeDialog* dialog = nullptr;
  RecordingBoxes* boxes = nullptr;
  std::unique_ptr<TMainForm> form;
};

}  // namespace brindlewick::test
