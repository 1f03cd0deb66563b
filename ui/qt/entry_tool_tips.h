#pragma once

class QListWidget;

namespace brindlewick {

// Shows each entry of `list` whole as the tool tip of the entry under the mouse: long paths
// are cut off at the list's right edge and look alike there. Asked for only when a tip is
// due, so listing many entries costs nothing more.
void ShowEntriesAsToolTips(QListWidget& list);

}  // namespace brindlewick
