#include "convert/groups/sheet.h"

#include <string>

#include "convert/common/convert_error.h"

namespace brindlewick {

std::size_t CountTiles(const Bitmap& sheet, TileSize tile) {
  if (sheet.width % tile.width != 0 || sheet.height % tile.height != 0) {
    throw ConvertError(messages::NotWholeTiles(sheet.width, sheet.height, tile.width, tile.height));
  }
  return static_cast<std::size_t>((sheet.width / tile.width) * (sheet.height / tile.height));
}

Bitmap CutTile(const Bitmap& sheet, TileSize tile, std::size_t n) {
  const int64_t across = sheet.width / tile.width;
  const int64_t left = static_cast<int64_t>(n) % across * tile.width;
  const int64_t top = static_cast<int64_t>(n) / across * tile.height;

  Bitmap out;
  out.width = tile.width;
  out.height = tile.height;
  const auto pixels = static_cast<std::size_t>(tile.width) * static_cast<std::size_t>(tile.height);
  out.argb.reserve(pixels);
  if (sheet.oneBit) out.oneBit.emplace().index.reserve(pixels);
  for (int64_t y = top; y < top + tile.height; ++y) {
    const auto first = static_cast<std::ptrdiff_t>(y * sheet.width + left);
    out.argb.insert(out.argb.end(), sheet.argb.begin() + first, sheet.argb.begin() + first + tile.width);
    if (sheet.oneBit) {
      const std::vector<uint8_t>& index = sheet.oneBit->index;
      out.oneBit->index.insert(out.oneBit->index.end(), index.begin() + first, index.begin() + first + tile.width);
    }
  }
  return out;
}

}  // namespace brindlewick
