// Brindlewick: the window program. Starts the application, shows the main window and runs
// until it is closed.

#include <QApplication>
#include <memory>

#include "ui/application_title.h"
#include "ui/mainunit.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromLatin1(brindlewick::kApplicationTitle));
  // Lets the desktop match the window to its entry (packaging/), and so show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.brindlewick.Brindlewick"));

  brindlewick::TMainForm mainForm(std::make_unique<brindlewick::FilePictureOpenDialog>(),
                                  std::make_unique<brindlewick::QtMessageBoxes>());
  mainForm.show();
  return QApplication::exec();
}
