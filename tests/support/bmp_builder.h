#pragma once

// A tiny little-endian builder for BMP test fixtures: every field is written explicitly, so a
// test can say exactly which field it breaks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brindlewick::test {

class ByteWriter {
 public:
  ByteWriter& u8(uint8_t v) { bytes_.push_back(v); return *this; }
  ByteWriter& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  ByteWriter& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  ByteWriter& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  ByteWriter& raw(const std::vector<uint8_t>& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); return *this; }
  ByteWriter& text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); return *this; }
  ByteWriter& zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); return *this; }
  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// kV2 (52 bytes) holds the red, green and blue masks, kV3 (56 bytes) the alpha mask too.
enum class HeaderKind { kCore12, kInfo40, kV4, kV5, kV2, kV3 };

struct BmpSpec {
  HeaderKind kind = HeaderKind::kInfo40;
  int32_t width = 8;
  int32_t height = 1;          // negative: rows stored top row first
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 24;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;    // 0: the palette's size is implied (2^bpp) -- written as is
  std::vector<uint32_t> palette;  // 0xRRGGBB entries, written as B, G, R (, 0)
  // Bit-field masks. For kInfo40 with compression 3 the first three follow the header, with
  // compression 6 all four; for kV2 (three), kV3, kV4 and kV5 they sit inside the header.
  uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  std::vector<uint8_t> pixels;  // the stored pixel data, exactly as it goes into the file
  int64_t pixelOffsetOverride = -1;  // >= 0: written into the file header instead of the real one
};

inline std::vector<uint8_t> BuildBmp(const BmpSpec& s) {
  const bool core = s.kind == HeaderKind::kCore12;
  uint32_t headerSize = 124;
  switch (s.kind) {
    case HeaderKind::kCore12: headerSize = 12; break;
    case HeaderKind::kInfo40: headerSize = 40; break;
    case HeaderKind::kV2: headerSize = 52; break;
    case HeaderKind::kV3: headerSize = 56; break;
    case HeaderKind::kV4: headerSize = 108; break;
    case HeaderKind::kV5: headerSize = 124; break;
  }
  size_t maskBytes = 0;
  if (s.kind == HeaderKind::kInfo40 && s.compression == 3) maskBytes = 12;
  if (s.kind == HeaderKind::kInfo40 && s.compression == 6) maskBytes = 16;
  const size_t paletteBytes = s.palette.size() * (core ? 3 : 4);
  const uint32_t offset = static_cast<uint32_t>(14 + headerSize + maskBytes + paletteBytes);

  ByteWriter w;
  w.text("BM").u32(static_cast<uint32_t>(offset + s.pixels.size())).u32(0);
  w.u32(s.pixelOffsetOverride >= 0 ? static_cast<uint32_t>(s.pixelOffsetOverride) : offset);
  w.u32(headerSize);
  if (core) {
    w.u16(static_cast<uint16_t>(s.width)).u16(static_cast<uint16_t>(s.height));
    w.u16(s.planes).u16(s.bitsPerPixel);
  } else {
    w.i32(s.width).i32(s.height).u16(s.planes).u16(s.bitsPerPixel);
    w.u32(s.compression).u32(static_cast<uint32_t>(s.pixels.size()));
    w.u32(2835).u32(2835);  // 72 dpi
    w.u32(s.coloursUsed).u32(0);
    if (s.kind != HeaderKind::kInfo40) w.u32(s.redMask).u32(s.greenMask).u32(s.blueMask);
    if (s.kind != HeaderKind::kInfo40 && s.kind != HeaderKind::kV2) w.u32(s.alphaMask);
    if (s.kind == HeaderKind::kV4 || s.kind == HeaderKind::kV5) {
      w.u32(0x73524742);  // 'sRGB'
      w.zeros(36 + 12);   // endpoints, gamma
      if (s.kind == HeaderKind::kV5) w.u32(4).u32(0).u32(0).u32(0);  // intent, profile, reserved
    }
  }
  if (maskBytes >= 12) w.u32(s.redMask).u32(s.greenMask).u32(s.blueMask);
  if (maskBytes == 16) w.u32(s.alphaMask);
  for (uint32_t c : s.palette) {
    w.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF);
    if (!core) w.u8(0);
  }
  w.raw(s.pixels);
  return std::move(w.bytes());
}

// Packs uncompressed rows (bottom row first unless topDown) from a function giving each
// pixel's stored value: a palette index for 1/4/8 bits, the raw 16/24/32-bit value otherwise.
inline std::vector<uint8_t> PackRows(int width, int height, int bitsPerPixel, bool topDown,
                                     const std::function<uint32_t(int x, int y)>& value) {
  const size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
  std::vector<uint8_t> out(stride * height, 0);
  for (int row = 0; row < height; ++row) {
    const int y = topDown ? row : height - 1 - row;
    uint8_t* p = out.data() + row * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t v = value(x, y);
      if (bitsPerPixel < 8) {
        const int bit = x * bitsPerPixel;
        const int shift = 8 - bitsPerPixel - bit % 8;
        p[bit / 8] |= static_cast<uint8_t>(v << shift);
      } else {
        for (int b = 0; b < bitsPerPixel / 8; ++b) p[x * (bitsPerPixel / 8) + b] = (v >> (8 * b)) & 0xFF;
      }
    }
  }
  return out;
}

// A 24-bit bottom-up picture from a function giving each pixel's 0xRRGGBB colour.
inline std::vector<uint8_t> Rgb24Bmp(int width, int height, const std::function<uint32_t(int x, int y)>& colour) {
  BmpSpec s;
  s.width = width;
  s.height = height;
  s.bitsPerPixel = 24;
  s.pixels = PackRows(width, height, 24, false, colour);
  return BuildBmp(s);
}

// A 32-bit bottom-up picture with an alpha channel (the bit fields of a version 4 header, or of
// `kind`) from a function giving each pixel's 0xAARRGGBB colour. The reader takes an alpha
// channel that is zero everywhere for no alpha at all, so a picture that means to be
// transparent needs one pixel that is not.
inline std::vector<uint8_t> Argb32Bmp(int width, int height, const std::function<uint32_t(int x, int y)>& colour,
                                      HeaderKind kind = HeaderKind::kV4) {
  BmpSpec s;
  s.kind = kind;
  s.width = width;
  s.height = height;
  s.bitsPerPixel = 32;
  s.compression = 3;
  s.redMask = 0x00FF0000;
  s.greenMask = 0x0000FF00;
  s.blueMask = 0x000000FF;
  s.alphaMask = 0xFF000000;
  s.pixels = PackRows(width, height, 32, false, colour);
  return BuildBmp(s);
}

// A 1-bit bottom-up picture with the colour table `palette` (0xRRGGBB entries), from a function
// giving each pixel's index into it.
inline std::vector<uint8_t> OneBitBmp(int width, int height, std::vector<uint32_t> palette,
                                      const std::function<uint32_t(int x, int y)>& index) {
  BmpSpec s;
  s.width = width;
  s.height = height;
  s.bitsPerPixel = 1;
  s.palette = std::move(palette);
  s.pixels = PackRows(width, height, 1, false, index);
  return BuildBmp(s);
}

// The first `size` bytes of `bytes`: a file cut short.
inline std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

}  // namespace brindlewick::test
