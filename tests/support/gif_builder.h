#pragma once

// A small builder for GIF test fixtures. The LZW stream it writes never compresses: every
// index is sent as its own code, with a clear code before the code table would grow past the
// first code width, so that any list of indices can be encoded in a few lines.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindlewick::test {

// Image data as a GIF stores it: the minimum code size, then the packed codes in sub-blocks of
// at most 255 bytes, each after its length, then an empty one.
inline std::vector<uint8_t> GifSubBlocks(uint8_t minCodeSize, const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> out = {minCodeSize};
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at), packed.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  return out;
}

// LZW codes for `indices`, with the minimum code size `minCodeSize`, packed into sub-blocks.
inline std::vector<uint8_t> GifImageData(const std::vector<uint8_t>& indices, uint8_t minCodeSize = 8) {
  const unsigned width = minCodeSize + 1u;
  const unsigned clear = 1u << minCodeSize, end = clear + 1;
  // The decoder adds a table entry for every code after the first since the last clear; the
  // width grows once the table reaches 2^width entries.
  const unsigned literalsPerClear = (1u << width) - clear - 2;
  std::vector<uint8_t> packed;
  uint32_t bits = 0;
  unsigned count = 0;
  const auto put = [&](unsigned code) {
    bits |= code << count;
    count += width;
    while (count >= 8) {
      packed.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % literalsPerClear == 0) put(clear);
    put(indices[i]);
  }
  put(end);
  if (count > 0) packed.push_back(static_cast<uint8_t>(bits));
  return GifSubBlocks(minCodeSize, packed);
}

struct GifFrameSpec {
  uint16_t left = 0, top = 0, width = 2, height = 1;
  std::vector<uint8_t> indices = {0, 1};  // rows top first, as stored (interlaced: pass order)
  std::vector<uint32_t> localTable;       // 0xRRGGBB; empty: none
  bool interlaced = false;
  int transparentIndex = -1;              // -1: none
  int disposal = 0;                       // the graphic control's disposal method, 0 to 7
  // A graphic control extension is written when there is a transparent index or a disposal.
};

inline GifFrameSpec Frame(uint16_t left, uint16_t top, uint16_t width, uint16_t height, std::vector<uint8_t> indices) {
  GifFrameSpec frame;
  frame.left = left, frame.top = top, frame.width = width, frame.height = height;
  frame.indices = std::move(indices);
  return frame;
}

struct GifSpec {
  uint16_t width = 2, height = 1;
  std::vector<uint32_t> globalTable = {0x000000, 0xFFFFFF};  // 0xRRGGBB; empty: none
  std::vector<GifFrameSpec> frames = {GifFrameSpec{}};
  bool trailer = true;
};

// The size field of a colour table of `entries` entries (a power of two from 2 to 256).
inline uint8_t GifTableSizeField(std::size_t entries) {
  uint8_t field = 0;
  while ((std::size_t{2} << field) < entries) ++field;
  return field;
}

inline void PutGifTable(std::vector<uint8_t>& out, const std::vector<uint32_t>& table) {
  for (uint32_t rgb : table) out.insert(out.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
}

inline std::vector<uint8_t> BuildGif(const GifSpec& spec) {
  std::vector<uint8_t> out;
  out.reserve(1024);
  for (char c : std::string_view("GIF89a")) out.push_back(static_cast<uint8_t>(c));
  const auto u16 = [&out](uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  u16(spec.width);
  u16(spec.height);
  const bool global = !spec.globalTable.empty();
  out.push_back(global ? static_cast<uint8_t>(0x80 | 0x70 | GifTableSizeField(spec.globalTable.size())) : 0x70);
  out.insert(out.end(), {0, 0});  // background index, aspect ratio
  PutGifTable(out, spec.globalTable);
  for (const GifFrameSpec& frame : spec.frames) {
    if (frame.transparentIndex >= 0 || frame.disposal != 0) {
      // Graphic control extension: 4 bytes, the disposal and transparency flag, no delay, the
      // transparent index.
      const uint8_t packed = static_cast<uint8_t>(frame.disposal << 2 | (frame.transparentIndex >= 0 ? 1 : 0));
      out.insert(out.end(), {0x21, 0xF9, 4, packed, 0, 0, static_cast<uint8_t>(std::max(frame.transparentIndex, 0)), 0});
    }
    out.push_back(0x2C);
    u16(frame.left);
    u16(frame.top);
    u16(frame.width);
    u16(frame.height);
    uint8_t packed = frame.interlaced ? 0x40 : 0;
    if (!frame.localTable.empty()) packed |= static_cast<uint8_t>(0x80 | GifTableSizeField(frame.localTable.size()));
    out.push_back(packed);
    PutGifTable(out, frame.localTable);
    const std::vector<uint8_t> data = GifImageData(frame.indices);
    out.insert(out.end(), data.begin(), data.end());
  }
  if (spec.trailer) out.push_back(0x3B);
  return out;
}

}  // namespace brindlewick::test
