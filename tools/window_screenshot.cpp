// brindlewick-screenshot OUTPUT.png PICTURE...: pictures the main window for the docs. The
// window is built as the program builds it, the pictures are "chosen" in place of the file
// dialog and converted, the first entry is highlighted, and the window is grabbed to a PNG.
// Run on a display (scripts/screenshot.sh uses Xvfb); the pictures' folder receives .86s files.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "tools/screenshot_stand_ins.h"
#include "ui/application_title.h"
#include "ui/qt/mainunit.h"
#include "ui/qt/path_bytes.h"

using brindlewick::screenshot::ChosenPictures;
using brindlewick::screenshot::MessagesToStderr;

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(brindlewick::kApplicationTitle));
  QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: brindlewick-screenshot OUTPUT.png PICTURE...\n");
    return 2;
  }
  const QString output = arguments.takeFirst();
  std::vector<std::string> pictures;
  for (const QString& picture : arguments) pictures.push_back(brindlewick::PathBytes(picture));

  auto messagesOwned = std::make_unique<MessagesToStderr>();
  MessagesToStderr& messages = *messagesOwned;
  brindlewick::TMainForm form(std::make_unique<ChosenPictures>(std::move(pictures)), std::move(messagesOwned));
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "brindlewick-screenshot: the window was not shown\n");
    return 1;
  }
  form.findChild<QPushButton*>("AddFileBtn")->click();
  form.findChild<QPushButton*>("ConvertBtn")->click();
  auto* list = form.findChild<QListWidget*>("SpriteFileList");
  list->setFocus();
  list->setCurrentRow(0);
  QTest::qWait(200);
  if (messages.failed || !form.grab().save(output)) {
    std::fprintf(stderr, "brindlewick-screenshot: no screenshot written\n");
    return 1;
  }
  return 0;
}
