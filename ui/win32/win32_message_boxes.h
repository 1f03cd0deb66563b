#pragma once

#include "ui/message_boxes.h"

namespace brindlewick {

// The real message boxes: the system's, owned by the active window, which takes no input
// while one shows.
class Win32MessageBoxes final : public MessageBoxes {
 public:
  void Show(const MessageBoxRequest& request) override;
};

}  // namespace brindlewick
