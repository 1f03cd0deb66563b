#pragma once

#include <QIcon>

namespace brindlewick {

// The program's icon for its window's title bar and the task bar: the installed theme icon
// when there is one, else the sizes the build rendered from packaging's drawing into the
// program itself.
QIcon ApplicationIcon();

}  // namespace brindlewick
