#pragma once

// The seam through which the window shows its modal message boxes, so that tests can answer
// them instead of a person. Each face has its real message boxes behind it.

#include <string>

namespace brindlewick {

enum class MessageIcon { kNone, kError };

// A message box with a single OK button. Texts are bytes in the system's encoding, as the
// conversion's messages and paths are.
struct MessageBoxRequest {
  std::string caption;
  std::string text;
  MessageIcon icon = MessageIcon::kNone;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally over the window and returns when it has been closed.
  virtual void Show(const MessageBoxRequest& request) = 0;
};

}  // namespace brindlewick
