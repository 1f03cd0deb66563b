#pragma once

// The pixels of a 24-bit BMP row, blue, green and red a byte each, as opaque 0xAARRGGBB: the
// innermost loop of the commonest sprite pictures, so it takes the processor's byte shuffle
// where the processor has one.

#include <cstdint>

namespace brindlewick {

// Turns the `count` pixels at `src` (3 * count bytes, never read past) into `dst`.
void Bgr24RowToArgb(const uint8_t* src, uint64_t count, uint32_t* dst);

}  // namespace brindlewick
