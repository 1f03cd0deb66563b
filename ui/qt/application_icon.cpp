#include "ui/qt/application_icon.h"

namespace brindlewick {

QIcon ApplicationIcon() {
  QIcon builtIn;
  for (int size : {16, 32, 48, 256}) builtIn.addFile(QStringLiteral(":/brindlewick/icon-%1.png").arg(size));
  return QIcon::fromTheme(QStringLiteral("net.brindlewick.Brindlewick"), builtIn);
}

}  // namespace brindlewick
