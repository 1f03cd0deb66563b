#pragma once

// Every storage layout the BMP reader knows, one row each: each depth, header kind,
// compression and row order, with the channel masks written into the file. The reader's tests
// decode one picture in each; the fuzz seeds are made in each.

#include <cstdint>

#include "tests/support/bmp_builder.h"

namespace brindlewick::test {

struct BmpLayout {
  const char* name;
  HeaderKind kind;
  uint16_t bpp;
  uint32_t compression = 0;
  bool topDown = false;
  // Masks written into the file. The pixels are packed with them for compression 3 and 6,
  // and with the default layout otherwise (so masks in a v4/v5 header must then be ignored).
  uint32_t r = 0, g = 0, b = 0, a = 0;
};

inline const BmpLayout kBmpLayouts[] = {
    {"pal1_info", HeaderKind::kInfo40, 1},
    {"pal1_core", HeaderKind::kCore12, 1},
    {"pal1_topdown", HeaderKind::kInfo40, 1, 0, true},
    {"pal4_info", HeaderKind::kInfo40, 4},
    {"pal4_rle4", HeaderKind::kInfo40, 4, 2},
    {"pal8_info", HeaderKind::kInfo40, 8},
    {"pal8_core", HeaderKind::kCore12, 8},
    {"pal8_v4", HeaderKind::kV4, 8},
    {"pal8_v5_topdown", HeaderKind::kV5, 8, 0, true},
    {"pal8_rle8", HeaderKind::kInfo40, 8, 1},
    {"rgb16_default", HeaderKind::kInfo40, 16},
    {"rgb16_default_topdown", HeaderKind::kInfo40, 16, 0, true},
    {"rgb16_565_after_header", HeaderKind::kInfo40, 16, 3, false, 0xF800, 0x07E0, 0x001F},
    {"rgb16_444_v5", HeaderKind::kV5, 16, 3, false, 0x0F00, 0x00F0, 0x000F},
    {"rgb24_info", HeaderKind::kInfo40, 24},
    {"rgb24_topdown", HeaderKind::kInfo40, 24, 0, true},
    {"rgb24_core", HeaderKind::kCore12, 24},
    {"rgb24_v5", HeaderKind::kV5, 24},
    {"rgb32_default", HeaderKind::kInfo40, 32},
    {"rgb32_v5_masks_ignored_without_bitfields", HeaderKind::kV5, 32, 0, false, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
    {"rgb32_bgr_after_header", HeaderKind::kInfo40, 32, 3, false, 0xFF, 0xFF00, 0xFF0000},
    {"rgb32_high_bits_v2", HeaderKind::kV2, 32, 3, false, 0xFF000000, 0xFF0000, 0xFF00},
    {"rgba32_v3", HeaderKind::kV3, 32, 3, false, 0xFF00, 0xFF0000, 0xFF000000, 0xFF},
    {"rgba32_1010102_v4", HeaderKind::kV4, 32, 3, false, 0x3FF00000, 0x000FFC00, 0x3FF, 0xC0000000},
    {"rgba32_alpha_bitfields_after_header", HeaderKind::kInfo40, 32, 6, false, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {"rgba32_alpha_bitfields_v5", HeaderKind::kV5, 32, 6, false, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {"rgba16_alpha_bitfields_topdown", HeaderKind::kInfo40, 16, 6, true, 0x0F00, 0x00F0, 0x000F, 0xF000},
};

}  // namespace brindlewick::test
