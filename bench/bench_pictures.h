#pragma once

#include <cstdint>
#include <vector>

namespace brindlewick::bench {

// A width x height picture at 1, 4, 8, 16, 24 or 32 bits per pixel, holding a pattern with
// both black and white pixels, as a BMP file's bytes.
std::vector<uint8_t> BenchPicture(int width, int height, int bitsPerPixel);

}  // namespace brindlewick::bench
