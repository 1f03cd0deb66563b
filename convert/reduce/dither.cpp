#include "convert/reduce/dither.h"

#include <algorithm>
#include <array>

#include "convert/reduce/luminance.h"

namespace brindlewick {
namespace {

// One share of a pixel's error: to the pixel dx to the right (negative: to the left) on the
// row dy below, weight / divisor of it.
struct Tap {
  int dx, dy;
  int32_t weight;
};

struct Kernel {
  std::span<const Tap> taps;
  int32_t divisor;
};

constexpr std::array<Tap, 4> kFloydSteinbergTaps = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
// Atkinson passes on only 6/8 of the error, which keeps contrast in small sprites.
constexpr std::array<Tap, 6> kAtkinsonTaps = {{{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}};

Kernel KernelOf(DitherMethod method) {
  if (method == DitherMethod::kAtkinson) return {kAtkinsonTaps, 8};
  return {kFloydSteinbergTaps, 16};
}

constexpr std::size_t kGuard = 2;
constexpr int32_t kMidLuminance = kWhiteLuminance / 2;

// The recursive Bayer matrix of order 8: every value 0 to 63 once, each 2 x 2 block's values
// as far apart as possible.
constexpr uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

bool IsPure(int32_t luminance) { return luminance == 0 || luminance == kWhiteLuminance; }

}  // namespace

Ditherer::Ditherer(DitherMethod method, std::size_t width) : method_(method), width_(width) {
  if (method_ != DitherMethod::kOrdered) owed_.assign(3, std::vector<int32_t>(width + 2 * kGuard, 0));
}

void Ditherer::ReduceRow(std::span<const int32_t> luminance, std::span<uint8_t> white) {
  if (method_ == DitherMethod::kOrdered) {
    OrderRow(luminance, white);
  } else {
    DiffuseRow(luminance, white);
  }
  ++row_;
}

void Ditherer::DiffuseRow(std::span<const int32_t> luminance, std::span<uint8_t> white) {
  const Kernel kernel = KernelOf(method_);
  for (std::size_t x = 0; x < width_; ++x) {
    const int32_t shown = luminance[x];
    if (IsPure(shown)) {
      white[x] = shown != 0;
      continue;
    }
    const int32_t value = shown + owed_[0][x + kGuard] / kernel.divisor;
    white[x] = value >= kMidLuminance;
    const int32_t error = value - (white[x] ? kWhiteLuminance : 0);
    for (const Tap& tap : kernel.taps) {
      owed_[static_cast<std::size_t>(tap.dy)][static_cast<std::size_t>(static_cast<std::ptrdiff_t>(x + kGuard) + tap.dx)] +=
          error * tap.weight;
    }
  }
  // The next row's debts move up; the row after it starts with none.
  std::rotate(owed_.begin(), owed_.begin() + 1, owed_.end());
  std::fill(owed_.back().begin(), owed_.back().end(), 0);
}

void Ditherer::OrderRow(std::span<const int32_t> luminance, std::span<uint8_t> white) const {
  const uint8_t* map = kBayer8[row_ % 8];
  for (std::size_t x = 0; x < width_; ++x) {
    // Clear when the luminance reaches the cell's level, (2M + 1) / 128 of white: luminance L
    // leaves about L / 255 of the 64 cells clear, pure black none and pure white all.
    const int64_t level = (2 * int64_t{map[x % 8]} + 1) * kWhiteLuminance;
    white[x] = int64_t{luminance[x]} * 128 >= level;
  }
}

}  // namespace brindlewick
