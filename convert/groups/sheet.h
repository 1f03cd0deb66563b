#pragma once

// A sprite sheet: one picture holding many sprites of one size side by side, cut into tiles
// read left to right, top to bottom.

#include <cstdint>
#include <cstddef>

#include "convert/decode/picture.h"

namespace brindlewick {

// The largest sheet that is read, so that a sheet is refused from its header before its
// pixels cost anything.
inline constexpr int64_t kMaxSheetWidth = 4096;
inline constexpr int64_t kMaxSheetHeight = 4096;

struct TileSize {
  int width = 0;   // 1 to 128
  int height = 0;  // 1 to 64
};

// Whether a sheet of this size may be read.
inline bool FitsSheet(int64_t width, int64_t height) {
  return width <= kMaxSheetWidth && height <= kMaxSheetHeight;
}

// How many tiles `sheet` holds. Throws ConvertError when it is not a whole number of tiles
// across and down.
std::size_t CountTiles(const Bitmap& sheet, TileSize tile);

// Tile `n` (counted in reading order, below CountTiles) as a picture of its own. A 1-bit
// sheet's tiles keep its colour-table indices and colour table, so that each reduces as the
// sheet would. One tile at a time, so that a large sheet is not held twice.
Bitmap CutTile(const Bitmap& sheet, TileSize tile, std::size_t n);

}  // namespace brindlewick
