#pragma once

#include "ui/message_boxes.h"

namespace brindlewick {

// The real message boxes: Qt's, over the window that is active when they are shown, with the
// texts taken as the system's encoding.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void Show(const MessageBoxRequest& request) override;
};

}  // namespace brindlewick
