#include "convert/reduce/alpha_cutoff.h"

namespace brindlewick {

void CutOffAlpha(std::span<uint32_t> pixels, int cutoff) {
  for (uint32_t& pixel : pixels) {
    const auto alpha = static_cast<int>(pixel >> 24);
    pixel = (pixel & 0xFFFFFFu) | (alpha < cutoff ? 0u : 0xFF000000u);
  }
}

}  // namespace brindlewick
