#pragma once

// A small builder for PNG test fixtures: chunks with their CRCs, and image data in zlib's
// stored (uncompressed) blocks, so that a test says exactly which byte it breaks and needs no
// compressor. Each row starts with filter byte 0 (none).

#include <cstdint>
#include <string>
#include <vector>

#include "convert/common/crc32.h"

namespace brindlewick::test {

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline std::vector<uint8_t> PngChunk(const std::string& type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  PutBe32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, Crc32(typed));
  return out;
}

// A zlib stream of stored blocks (at most 65,535 bytes each) with its Adler-32.
inline std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + n == raw.size() ? 1 : 0);  // final block?, type 00 (stored)
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(~n));
    out.push_back(static_cast<uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(out, (b << 16) | a);
  return out;
}

inline std::vector<uint8_t> PngHeaderData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                                          uint8_t interlace = 0) {
  std::vector<uint8_t> data;
  PutBe32(data, width);
  PutBe32(data, height);
  data.insert(data.end(), {depth, colourType, 0, 0, interlace});
  return data;
}

inline const std::vector<uint8_t> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct PngSpec {
  uint32_t width = 2, height = 1;
  uint8_t depth = 8, colourType = 6;  // 8-bit RGBA unless told
  // The rows' bytes without their filter bytes, rowBytes each.
  std::vector<std::vector<uint8_t>> rows = {{0, 0, 0, 255, 255, 255, 255, 255}};
  std::vector<uint8_t> palette;  // PLTE's data when not empty
  std::vector<uint8_t> trns;     // tRNS's data when not empty
};

inline PngSpec Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, std::vector<std::vector<uint8_t>> rows,
                   std::vector<uint8_t> palette = {}, std::vector<uint8_t> trns = {}) {
  PngSpec spec;
  spec.width = width, spec.height = height, spec.depth = depth, spec.colourType = colourType;
  spec.rows = std::move(rows);
  spec.palette = std::move(palette);
  spec.trns = std::move(trns);
  return spec;
}

inline std::vector<uint8_t> BuildPng(const PngSpec& spec) {
  std::vector<uint8_t> raw;
  for (const auto& row : spec.rows) {
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> file = kPngSignature;
  const auto add = [&file](const std::vector<uint8_t>& chunk) { file.insert(file.end(), chunk.begin(), chunk.end()); };
  add(PngChunk("IHDR", PngHeaderData(spec.width, spec.height, spec.depth, spec.colourType)));
  if (!spec.palette.empty()) add(PngChunk("PLTE", spec.palette));
  if (!spec.trns.empty()) add(PngChunk("tRNS", spec.trns));
  add(PngChunk("IDAT", StoredZlib(raw)));
  add(PngChunk("IEND", {}));
  return file;
}

}  // namespace brindlewick::test
