#pragma once

// The picture-open dialog: the user picks one or more existing BMP pictures. Behind a seam so
// that tests can choose the files instead of a person.

#include <string>
#include <vector>

namespace brindlewick {

class PictureOpenDialog {
 public:
  virtual ~PictureOpenDialog() = default;
  // Shows the dialog modally. Returns the chosen files as full paths (bytes in the system's
  // encoding) in the order the dialog gives them, or nothing when the user cancels.
  virtual std::vector<std::string> Execute() = 0;
};

}  // namespace brindlewick
