#pragma once

#include <string>

#include "convert/common/sprite_image.h"

namespace brindlewick {

// One sprite read back from a calculator file: a string's, or a whole picture's.
struct SpriteVarFile {
  std::string name;  // the variable's name as stored (at most 8 bytes)
  TSpriteImage sprite;
};

}  // namespace brindlewick
