// Brindlewick: the window program. Starts the application, shows the main window and runs
// until it is closed.

#include <QApplication>
#include <cstdio>
#include <memory>

#include "ui/application_title.h"
#include "ui/display_check.h"
#include "ui/mainunit.h"

int main(int argc, char* argv[]) {
  if (!brindlewick::DisplayAvailable()) {
    std::fputs("brindlewick: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // The name the running program goes by (task bar, window class). Not the display name: Qt
  // appends that to every other window's caption, and the message boxes' captions are exact.
  QApplication::setApplicationName(QString::fromLatin1(brindlewick::kApplicationTitle));
  // Lets the desktop match the window to its entry (packaging/), and so show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.brindlewick.Brindlewick"));

  brindlewick::TMainForm mainForm(std::make_unique<brindlewick::FilePictureOpenDialog>(),
                                  std::make_unique<brindlewick::QtMessageBoxes>());
  mainForm.show();
  return QApplication::exec();
}
