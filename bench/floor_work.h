#pragma once

#include <string>

namespace brindlewick::bench {

// The file work no conversion can avoid: read the picture whole, write a calculator file of
// the largest size (1,101 bytes) to a temporary name beside it, rename it into place.
void FloorWork(const std::string& picturePath, const std::string& outputPath);

}  // namespace brindlewick::bench
