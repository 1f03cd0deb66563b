#include "convert/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "convert/byte_reader.h"
#include "convert/convert_error.h"
#include "convert/crc32.h"

namespace brindlewick {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr uint32_t kHeaderLength = 13;

[[noreturn]] void ThrowDamaged(const std::string& what) { throw ConvertError(messages::PngDamaged(what)); }

struct CutShort {
  [[noreturn]] void operator()() const { throw ConvertError(messages::kPngCutShort); }
};
using PngByteReader = ByteReader<CutShort>;

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct Chunk {
  std::string type;
  std::span<const uint8_t> data;
};

bool IsChunkName(const uint8_t* type) {
  return std::all_of(type, type + 4, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// One chunk: length (4 bytes, big-endian), type (4), data, CRC (4) over type and data.
Chunk ReadChunk(PngByteReader& in) {
  const uint32_t length = Be32(in.Take(4));
  const uint8_t* type = in.Take(4);
  if (!IsChunkName(type)) ThrowDamaged("a chunk's name is not valid at offset " + std::to_string(in.position() - 4));
  Chunk chunk{std::string(type, type + 4), {}};
  if (length > kMaxChunkLength) ThrowDamaged("the " + chunk.type + " chunk's length is impossible");
  chunk.data = std::span<const uint8_t>(in.Take(length), length);
  const uint32_t stored = Be32(in.Take(4));
  const uint32_t crc = Crc32(chunk.data, Crc32(std::span<const uint8_t>(type, 4)));
  if (crc != stored) ThrowDamaged("the " + chunk.type + " chunk's checksum is wrong");
  return chunk;
}

// The bit depths each colour type allows.
bool DepthFits(PngColourType type, uint8_t depth) {
  switch (type) {
    case PngColourType::kGrey:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PngColourType::kPalette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case PngColourType::kRgb:
    case PngColourType::kGreyAlpha:
    case PngColourType::kRgba:
      return depth == 8 || depth == 16;
  }
  return false;
}

PngHeader ParseHeader(const Chunk& chunk) {
  if (chunk.type != "IHDR") ThrowDamaged("it does not start with its header (IHDR)");
  if (chunk.data.size() != kHeaderLength) ThrowDamaged("its header (IHDR) is " + std::to_string(chunk.data.size()) + " bytes, not 13");
  const uint8_t* p = chunk.data.data();
  PngHeader header;
  header.width = Be32(p);
  header.height = Be32(p + 4);
  header.bitDepth = p[8];
  const uint8_t colourType = p[9];
  if (header.width == 0 || header.height == 0 || header.width > kMaxChunkLength || header.height > kMaxChunkLength) {
    ThrowDamaged("its size " + std::to_string(header.width) + " x " + std::to_string(header.height) + " is impossible");
  }
  if (colourType > 6 || colourType == 1 || colourType == 5) {
    ThrowDamaged("its colour type " + std::to_string(colourType) + " is not valid");
  }
  header.colourType = static_cast<PngColourType>(colourType);
  if (!DepthFits(header.colourType, header.bitDepth)) {
    ThrowDamaged("bit depth " + std::to_string(header.bitDepth) + " is not valid for colour type " + std::to_string(colourType));
  }
  if (p[10] != 0) ThrowDamaged("its compression method " + std::to_string(p[10]) + " is not valid");
  if (p[11] != 0) ThrowDamaged("its filter method " + std::to_string(p[11]) + " is not valid");
  if (p[12] > 1) ThrowDamaged("its interlace method " + std::to_string(p[12]) + " is not valid");
  header.interlaced = p[12] == 1;
  return header;
}

PngByteReader AfterSignature(std::span<const uint8_t> file) {
  PngByteReader in(file, CutShort{});
  if (!std::equal(kSignature.begin(), kSignature.end(), in.Take(kSignature.size()))) {
    ThrowDamaged("its signature is wrong (was it copied as text?)");
  }
  return in;
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> file) {
  const auto at = [&](std::size_t offset, const char* text) {
    const std::size_t n = std::strlen(text);
    return file.size() >= offset + n && std::memcmp(file.data() + offset, text, n) == 0;
  };
  return at(1, "PNG") || at(12, "IHDR");
}

PngHeader ReadPngHeader(std::span<const uint8_t> file) {
  PngByteReader in = AfterSignature(file);
  return ParseHeader(ReadChunk(in));
}

PngHeader CheckPngChunks(std::span<const uint8_t> file) {
  PngByteReader in = AfterSignature(file);
  const PngHeader header = ParseHeader(ReadChunk(in));
  bool palette = false, imageData = false;
  for (;;) {
    const Chunk chunk = ReadChunk(in);
    if (chunk.type == "IEND") break;
    if (chunk.type == "IHDR") ThrowDamaged("it has a second header (IHDR)");
    if (chunk.type == "PLTE") palette = true;
    if (chunk.type == "IDAT") imageData = true;
    // A chunk the decoder must understand (upper-case first letter) that no decoder knows.
    const bool critical = chunk.type[0] >= 'A' && chunk.type[0] <= 'Z';
    if (critical && chunk.type != "PLTE" && chunk.type != "IDAT") ThrowDamaged("it has an unknown critical chunk " + chunk.type);
  }
  if (header.colourType == PngColourType::kPalette && !palette) ThrowDamaged("its palette (PLTE) is missing");
  if (!imageData) ThrowDamaged("it has no image data (IDAT)");
  return header;
}

}  // namespace brindlewick
