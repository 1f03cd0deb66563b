#pragma once

class QPushButton;

namespace brindlewick {

// Makes Enter (and the keypad's Enter) click `button` while it has the focus, as buttons do on
// Windows. Qt gives that only to buttons inside dialogs, and the main window is not one.
void ClickOnEnter(QPushButton& button);

}  // namespace brindlewick
