#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace brindlewick {

// The CRC-32 of PNG chunks and zlib's gzip (polynomial 0xEDB88320, reflected). Pass the
// previous result as `crc` to continue over several blocks.
inline uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0) {
  static constexpr std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace brindlewick
