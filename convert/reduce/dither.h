#pragma once

// Dithering: rows of luminance to rows of set and clear pixels such that a grey area becomes
// the matching share of set pixels. Pure black stays set and pure white stays clear, and
// neither takes or passes on any error, so a white background stays clean beside grey art.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "convert/reduce/reduction_options.h"

namespace brindlewick {

class Ditherer {
 public:
  // `method` is not kNone.
  Ditherer(DitherMethod method, std::size_t width);

  // Reduces the next row, top row first: `luminance` as convert/reduce/luminance.h gives it, one per
  // pixel; `white[x]` becomes 1 where pixel x stays clear, 0 where it is set.
  void ReduceRow(std::span<const int32_t> luminance, std::span<uint8_t> white);

 private:
  void DiffuseRow(std::span<const int32_t> luminance, std::span<uint8_t> white);
  void OrderRow(std::span<const int32_t> luminance, std::span<uint8_t> white) const;

  DitherMethod method_;
  std::size_t width_;
  std::size_t row_ = 0;  // rows reduced so far
  // Error diffusion: the error owed to this row and the next two, times the method's divisor,
  // with two guard cells at each side so that taps beyond the picture need no test.
  std::vector<std::vector<int32_t>> owed_;
};

}  // namespace brindlewick
