#include "convert/decode/bgr24_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace brindlewick {
namespace {

// Every row length up to a few shuffles past the shortest that takes one, and long ones, each
// read from a buffer that ends where the row does (the sanitizer run sees a read past it).
TEST(Bgr24Row, EveryLengthGivesEachPixelItsThreeBytesOpaque) {
  std::mt19937 random(24);
  for (const uint64_t count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 127, 128, 129, 1000}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> stored(3 * count);
    for (uint8_t& byte : stored) byte = static_cast<uint8_t>(random());
    std::vector<uint32_t> expected(count), pixels(count + 1, 0x12345678u);
    for (uint64_t x = 0; x < count; ++x) {
      expected[x] = 0xFF000000u | uint32_t{stored[3 * x + 2]} << 16 | uint32_t{stored[3 * x + 1]} << 8 | stored[3 * x];
    }
    Bgr24RowToArgb(stored.data(), count, pixels.data());
    EXPECT_EQ(std::vector<uint32_t>(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count)), expected);
    EXPECT_EQ(pixels[count], 0x12345678u) << "nothing written past the row";
  }
}

}  // namespace
}  // namespace brindlewick
