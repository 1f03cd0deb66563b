#pragma once

// --alpha=N: partly transparent pixels made either fully transparent or opaque, for pictures
// whose soft edges should not become set pixels (or whose faint shadows should).

#include <cstdint>
#include <span>

#include "convert/decode/picture.h"
#include "convert/reduce/reduction_options.h"

namespace brindlewick {

// Every pixel whose alpha is below `cutoff` gets alpha 0, every other alpha 255; colours stay.
void CutOffAlpha(std::span<uint32_t> pixels, int cutoff);

// The same over a whole picture.
inline void ApplyAlphaCutoff(Bitmap& picture, int cutoff) { CutOffAlpha(picture.argb, cutoff); }

// The picture as the options ask: cut off when they set a cut-off, else as it is.
inline void ApplyAlphaCutoff(Bitmap& picture, const ReductionOptions& options) {
  if (options.alphaCutoff) ApplyAlphaCutoff(picture, *options.alphaCutoff);
}

}  // namespace brindlewick
