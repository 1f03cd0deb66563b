#pragma once

// Reads Windows and OS/2 BMP pictures from bytes in memory.
//
// Follows the Windows BITMAPFILEHEADER / BITMAPCOREHEADER / BITMAPINFOHEADER / BITMAPV4HEADER /
// BITMAPV5HEADER documentation. Reading happens in two stages so that a caller can refuse a
// picture by its size before any pixel is decoded or any pixel buffer is allocated:
//   ReadBmpHeader   file header, info header, bit-field masks and colour table;
//   DecodeBmpPixels the pixel data, into a top-down ARGB picture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brindlewick {

enum class BmpCompression : uint32_t {
  kNone = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

struct BmpHeader {
  uint32_t headerSize = 0;        // 12 for the OS/2 core header, 40 or more for the Windows ones
  int64_t width = 0;              // always > 0
  int64_t height = 0;             // always > 0; the sign of the stored height is in topDown
  bool topDown = false;
  uint16_t bitsPerPixel = 0;      // 1, 4, 8, 16, 24 or 32
  BmpCompression compression = BmpCompression::kNone;
  // Channel masks for 16 and 32 bits per pixel (the defaults when the file gives none).
  uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  // Colour table as 0xFFRRGGBB, for 1, 4 and 8 bits per pixel; empty otherwise.
  std::vector<uint32_t> palette;
  // The first two colour-table entries exactly as stored (blue, green, red, reserved), for
  // 1-bit pictures, whose reduction keeps them. Missing entries are zero.
  std::array<std::array<uint8_t, 4>, 2> rawColourTable{};
  uint64_t pixelOffset = 0;       // where the pixel data starts in the file (may be past its end)
};

// A decoded picture, top row first.
struct Bitmap {
  int64_t width = 0;
  int64_t height = 0;
  uint16_t sourceBitsPerPixel = 0;
  // One 0xAARRGGBB value per pixel, width * height of them, rows top first. Alpha is 0xFF except
  // for pictures with an alpha mask whose alpha is not zero everywhere.
  std::vector<uint32_t> argb;
  // For 1-bit pictures only: the colour-table index (0 or 1) of every pixel, same order.
  std::vector<uint8_t> index;
  // For 1-bit pictures only: the stored colour table (see BmpHeader::rawColourTable).
  std::array<std::array<uint8_t, 4>, 2> rawColourTable{};
};

// The largest picture DecodeBmpPixels will build (pixels), so that a header's claim alone can
// never make it allocate without bound. Larger pictures raise "Out of memory".
inline constexpr uint64_t kMaxDecodedPixels = uint64_t{1} << 25;

// Up to this many pixels (4 MiB as ARGB) a picture is decoded whatever its file holds. A larger
// one must also bring pixel data of at least 1/kShortPixelDataSlack of the least its format
// needs for that many pixels (its stored rows; for RLE, runs of 255 pixels in 2 bytes), or it
// raises "Out of memory": a few hundred bytes claiming 5000 x 5000 pixels would otherwise cost
// 100 MiB, while a real picture cut short (a broken download, a full disk) still shows.
inline constexpr uint64_t kFreelyDecodedPixels = uint64_t{1} << 20;
inline constexpr uint64_t kShortPixelDataSlack = 8;

// Throws InvalidBitmapError / UnsupportedBitmapError ("Bitmap image is not valid") or
// ConvertError ("Stream read error") as described in bmp_reader.cpp.
BmpHeader ReadBmpHeader(std::span<const uint8_t> file);

// Pixels missing from a short file, and pixels an RLE stream skips, come out opaque white
// (for 1-bit pictures: index 1).
Bitmap DecodeBmpPixels(std::span<const uint8_t> file, const BmpHeader& header);

inline Bitmap ReadBmp(std::span<const uint8_t> file) {
  return DecodeBmpPixels(file, ReadBmpHeader(file));
}

}  // namespace brindlewick
