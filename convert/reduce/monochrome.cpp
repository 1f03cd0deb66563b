#include "convert/reduce/monochrome.h"

#include <algorithm>
#include <array>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/reduce/bit_packing.h"
#include "convert/reduce/dither.h"
#include "convert/reduce/luminance.h"
#include "convert/decode/picture_rows.h"

namespace brindlewick {
namespace {

// Without a branch, so that a row packs in straight-line code.
bool StaysWhite(uint32_t argb) {
  return static_cast<bool>(static_cast<unsigned>((argb >> 24) == 0) | static_cast<unsigned>((argb & 0xFFFFFF) == 0xFFFFFF));
}

// LuminanceOverWhite of every pixel of a row; a row with no transparency, as most are, takes
// a loop with no branch or division in it, which the compiler vectorises.
void ShownLuminance(std::span<const uint32_t> argb, std::vector<int32_t>& luminance) {
  uint32_t allBits = 0xFFFFFFFFu;
  for (const uint32_t pixel : argb) allBits &= pixel;
  if (allBits >> 24 == 0xFF) {
    std::transform(argb.begin(), argb.end(), luminance.begin(), RgbLuminance);
  } else {
    std::transform(argb.begin(), argb.end(), luminance.begin(), LuminanceOverWhite);
  }
}

#if defined(__SSE2__)
// The bits of each byte in the other order: a byte mask gives the leftmost pixel in bit 0, and
// the sprite keeps it in bit 7.
constexpr std::array<uint8_t, 256> kReversedBits = [] {
  std::array<uint8_t, 256> reversed{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned r = 0;
    for (unsigned i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
    reversed[b] = static_cast<uint8_t>(r);
  }
  return reversed;
}();

// All ones in each lane whose pixel stays white: fully transparent, or white whatever its alpha.
__m128i StaysWhiteLanes(const uint32_t* argb) {
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb));
  const __m128i transparent = _mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_setzero_si128());
  const __m128i white = _mm_cmpeq_epi32(_mm_or_si128(pixels, _mm_set1_epi32(static_cast<int>(0xFF000000u))),
                                        _mm_set1_epi32(-1));
  return _mm_or_si128(transparent, white);
}

// Sixteen pixels at a time into two whole bytes of the row: their lanes narrowed to bytes and
// gathered into a mask, with no byte per pixel stored in between. Returns how many were done,
// a multiple of 16.
std::size_t PackShownSixteens(const uint32_t* argb, std::size_t width, uint8_t* row) {
  std::size_t x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m128i low = _mm_packs_epi32(StaysWhiteLanes(argb + x), StaysWhiteLanes(argb + x + 4));
    const __m128i high = _mm_packs_epi32(StaysWhiteLanes(argb + x + 8), StaysWhiteLanes(argb + x + 12));
    const auto set = static_cast<unsigned>(~_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    row[x / 8] = kReversedBits[set & 0xFFu];
    row[x / 8 + 1] = kReversedBits[(set >> 8) & 0xFFu];
  }
  return x;
}
#else
std::size_t PackShownSixteens(const uint32_t*, std::size_t, uint8_t*) { return 0; }
#endif

}  // namespace

MonochromeRows::MonochromeRows(int64_t width, int64_t height, const ReductionOptions& options) : options_(options) {
  mono_.width = width;
  mono_.height = height;
  mono_.sprite = BlankSprite(width, height);
  const auto w = static_cast<std::size_t>(width);
  set_.resize(w);
  if (options_.IsDefault()) return;
  luminance_.resize(w);
  white_.resize(w);
  if (options_.dither != DitherMethod::kNone) ditherer_ = std::make_unique<Ditherer>(options_.dither, w);
}

MonochromeRows::~MonochromeRows() = default;

void MonochromeRows::ReduceRow(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex) {
  if (y_ >= mono_.height) return;
  uint8_t* row = SpriteRow(mono_.sprite, y_++);
  if (options_.IsDefault()) {
    ReduceByDefaultRule(argb, oneBitIndex, row);
  } else {
    ReduceByLuminance(argb, row);
  }
}

// The default rule: the index for 1-bit pictures, exact white for every other.
void MonochromeRows::ReduceByDefaultRule(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex,
                                         uint8_t* row) {
  // Each pixel's bit in a loop of its own, which vectorises, then packed eight at a time. The
  // loops go through local pointers: a byte stored through a member could be the member
  // itself, as far as the compiler knows, which keeps it from vectorising.
  const std::size_t width = set_.size();
  uint8_t* set = set_.data();
  if (!oneBitIndex.empty()) {
    const uint8_t* index = oneBitIndex.data();
    for (std::size_t x = 0; x < width; ++x) set[x] = index[x] == 0;
    PackSetBytes(row, set, width);
    return;
  }
  // With SSE2 (every x86-64 processor) the whole sixteens go straight to the row; the rest a
  // byte per pixel.
  const uint32_t* pixels = argb.data();
  const std::size_t done = PackShownSixteens(pixels, width, row);
  for (std::size_t x = done; x < width; ++x) set[x] = !StaysWhite(pixels[x]);
  PackSetBytes(row + done / 8, set + done, width - done);
}

void MonochromeRows::ReduceByLuminance(std::span<const uint32_t> argb, uint8_t* row) {
  const std::size_t width = set_.size();
  ShownLuminance(argb.first(width), luminance_);
  const int32_t* luminance = luminance_.data();
  uint8_t* white = white_.data();
  uint8_t* set = set_.data();
  if (ditherer_) {
    ditherer_->ReduceRow(luminance_, white_);
  } else {
    // Without a threshold, clear only what shows pure white: the exact-white rule.
    const int32_t threshold = options_.threshold ? *options_.threshold * kLuminanceScale : kWhiteLuminance;
    for (std::size_t x = 0; x < width; ++x) white[x] = luminance[x] >= threshold;
  }
  const bool invert = options_.invert;
  for (std::size_t x = 0; x < width; ++x) set[x] = (white[x] != 0) == invert;
  PackSetBytes(row, set, width);
}

MonochromeBitmap ReduceToMonochrome(const Bitmap& picture, const ReductionOptions& options) {
  MonochromeRows rows(picture.width, picture.height, options);
  ForEachPictureRow(picture, [&rows](std::span<const uint32_t> argb, std::span<const uint8_t> index) {
    rows.ReduceRow(argb, index);
  });
  return rows.Finish();
}

}  // namespace brindlewick
