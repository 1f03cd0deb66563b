#include "convert/decode/bgr24_row.h"

#include <bit>
#include <cstring>

#include "convert/decode/byte_shuffle.h"

namespace brindlewick {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Four pixels (12 bytes) at a time by two little-endian reads and a few shifts, the rest a
// pixel at a time; never past the row's own bytes.
void PortableRow(const uint8_t* src, uint64_t count, uint32_t* dst) {
  uint64_t x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= count; x += 4, src += 12) {
      uint64_t low = 0;
      uint32_t high = 0;
      std::memcpy(&low, src, 8);
      std::memcpy(&high, src + 8, 4);
      dst[x] = kOpaque | static_cast<uint32_t>(low & 0xFFFFFFu);
      dst[x + 1] = kOpaque | static_cast<uint32_t>((low >> 24) & 0xFFFFFFu);
      dst[x + 2] = kOpaque | static_cast<uint32_t>(((low >> 48) | (uint64_t{high} << 16)) & 0xFFFFFFu);
      dst[x + 3] = kOpaque | (high >> 8);
    }
  }
  for (; x < count; ++x, src += 3) {
    dst[x] = kOpaque | (uint32_t{src[2]} << 16) | (uint32_t{src[1]} << 8) | src[0];
  }
}

#ifdef BRINDLEWICK_X86_SHUFFLE
// Four pixels a step: one 16-byte read (12 bytes of pixels, 4 of the next ones), spread to a
// word each by one shuffle. A read must not pass the row's end, so the last pixels (at least
// two) take the portable loop.
__attribute__((target("ssse3"))) void ShuffledRow(const uint8_t* src, uint64_t count, uint32_t* dst) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  uint64_t x = 0;
  for (; x + 6 <= count; x += 4) {
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_shuffle_epi8(stored, spread), opaque));
  }
  PortableRow(src + 3 * x, count - x, dst + x);
}
#endif

}  // namespace

void Bgr24RowToArgb(const uint8_t* src, uint64_t count, uint32_t* dst) {
#ifdef BRINDLEWICK_X86_SHUFFLE
  if (HasByteShuffle()) {
    ShuffledRow(src, count, dst);
    return;
  }
#endif
  PortableRow(src, count, dst);
}

}  // namespace brindlewick
