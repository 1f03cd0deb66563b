#pragma once

namespace brindlewick {

// Whether the window has a display to go on. Qt ends the process with an abort when it finds
// none, so the program asks first and can say so plainly. True wherever that cannot happen
// (a platform chosen explicitly, or a system other than X11/Wayland).
bool DisplayAvailable();

}  // namespace brindlewick
