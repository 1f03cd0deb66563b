#include "convert/forms/png_writer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "convert/decode/png_chunks.h"

namespace brindlewick {
namespace {

constexpr std::size_t kMaxStoredBlock = 65535;

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A zlib stream of stored deflate blocks.
std::vector<uint8_t> ZlibStored(std::span<const uint8_t> raw) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary; a multiple of 31
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kMaxStoredBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00: stored
    out.push_back(static_cast<uint8_t>(length & 0xFF));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(~length & 0xFF));
    out.push_back(static_cast<uint8_t>((~length >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  AppendBe32(out, Adler32(raw));
  return out;
}

}  // namespace

std::vector<uint8_t> SpritePngBytes(const TSpriteImage& sprite) {
  std::vector<uint8_t> header;
  AppendBe32(header, static_cast<uint32_t>(sprite.width));
  AppendBe32(header, static_cast<uint32_t>(sprite.height));
  header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, greyscale, deflate, no filter, no interlace

  // Each row: filter type 0, then the row with its bits inverted, since greyscale 0 is black.
  const auto rowBytes = static_cast<std::size_t>(sprite.bytesPerRow);
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(sprite.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(sprite.height); ++y) {
    raw.push_back(0);
    for (std::size_t x = 0; x < rowBytes; ++x) raw.push_back(static_cast<uint8_t>(~sprite.rows[y * rowBytes + x]));
  }

  std::vector<uint8_t> out(kPngSignature.begin(), kPngSignature.end());
  AppendPngChunk(out, "IHDR", header);
  AppendPngChunk(out, "IDAT", ZlibStored(raw));
  AppendPngChunk(out, "IEND", {});
  return out;
}

}  // namespace brindlewick
