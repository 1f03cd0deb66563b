#include "convert/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "convert/convert_error.h"
#include "convert/crc32.h"
#include "convert/messages.h"

namespace brindlewick {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr uint32_t kHeaderLength = 13;
constexpr std::size_t kHeaderEnd = 8 + 12 + kHeaderLength;  // signature, IHDR
// Chunks that are not kept are read this much at a time for their CRC.
constexpr std::size_t kCrcBlock = std::size_t{64} << 10;

[[noreturn]] void ThrowDamaged(const std::string& what) { throw ConvertError(messages::PngDamaged(what)); }
[[noreturn]] void ThrowCutShort() { throw ConvertError(messages::kPngCutShort); }

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Exactly `count` bytes at `offset`, or the file is cut short.
std::vector<uint8_t> ReadExactly(InputFile& file, uint64_t offset, std::size_t count) {
  std::vector<uint8_t> bytes = file.ReadAt(offset, count);
  if (bytes.size() != count) ThrowCutShort();
  return bytes;
}

bool IsChunkName(const uint8_t* type) {
  return std::all_of(type, type + 4, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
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

int Channels(PngColourType type) {
  switch (type) {
    case PngColourType::kGrey:
    case PngColourType::kPalette:
      return 1;
    case PngColourType::kGreyAlpha:
      return 2;
    case PngColourType::kRgb:
      return 3;
    case PngColourType::kRgba:
      return 4;
  }
  return 4;
}

// The signature, then IHDR: its length, name, CRC and fields.
PngHeader ParseHeader(std::span<const uint8_t> head) {
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
    ThrowDamaged("its signature is wrong (was it copied as text?)");
  }
  const uint8_t* chunk = head.data() + 8;
  if (!IsChunkName(chunk + 4) || std::memcmp(chunk + 4, "IHDR", 4) != 0) ThrowDamaged("it does not start with its header (IHDR)");
  if (Be32(chunk) != kHeaderLength) ThrowDamaged("its header (IHDR) is " + std::to_string(Be32(chunk)) + " bytes, not 13");
  if (Crc32(std::span<const uint8_t>(chunk + 4, 4 + kHeaderLength)) != Be32(chunk + 8 + kHeaderLength)) {
    ThrowDamaged("the IHDR chunk's checksum is wrong");
  }
  const uint8_t* p = chunk + 8;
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

// The most compressed image data a picture of this header can need: its filtered rows (one
// filter byte each; Adam7's passes add at most one more row of each per pass), stored twice
// over, which deflate never comes near, and 64 KiB besides.
uint64_t ImageDataBound(const PngHeader& h) {
  const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(Channels(h.colourType)) * h.bitDepth + 7) / 8;
  const uint64_t rows = static_cast<uint64_t>(h.height) + (h.interlaced ? 7 * static_cast<uint64_t>(h.height) : 0);
  return 2 * (rows * (rowBytes + 1)) + (uint64_t{64} << 10);
}

// The CRC of a chunk's name and data, reading the data a block at a time.
uint32_t StreamedCrc(InputFile& file, uint64_t offset, uint32_t length, const uint8_t* type) {
  uint32_t crc = Crc32(std::span<const uint8_t>(type, 4));
  for (uint64_t done = 0; done < length;) {
    const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(kCrcBlock, length - done));
    crc = Crc32(ReadExactly(file, offset + done, n), crc);
    done += n;
  }
  return crc;
}

void AppendChunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(std::span<const uint8_t>(out.data() + typeAt, out.size() - typeAt)));
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> head) {
  const auto at = [&](std::size_t offset, const char* text) {
    const std::size_t n = std::strlen(text);
    return head.size() >= offset + n && std::memcmp(head.data() + offset, text, n) == 0;
  };
  return at(1, "PNG") || at(12, "IHDR");
}

PngHeader ReadPngHeader(InputFile& file) {
  const std::vector<uint8_t> head = file.ReadAt(0, kHeaderEnd);
  // A signature damaged by a text transfer leaves the file too short or misaligned: say so.
  if (head.size() >= kSignature.size() && !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
    ThrowDamaged("its signature is wrong (was it copied as text?)");
  }
  if (head.size() != kHeaderEnd) ThrowCutShort();
  return ParseHeader(head);
}

PngImage ReadPngImage(InputFile& file) {
  PngImage image;
  image.header = ReadPngHeader(file);
  const uint64_t dataBound = ImageDataBound(image.header);
  std::vector<uint8_t> palette, transparency, data;
  bool hasPalette = false, hasData = false;
  uint64_t at = kHeaderEnd;
  for (;;) {
    // Length (4 bytes, big-endian), name (4), data, CRC (4) over name and data.
    const std::vector<uint8_t> head = ReadExactly(file, at, 8);
    const uint32_t length = Be32(head.data());
    const uint8_t* type = head.data() + 4;
    const std::string name(type, type + 4);
    if (!IsChunkName(type)) ThrowDamaged("a chunk's name is not valid at offset " + std::to_string(at + 4));
    if (length > kMaxChunkLength) ThrowDamaged("the " + name + " chunk's length is impossible");
    const uint64_t dataAt = at + 8;
    uint32_t crc = 0;
    if (name == "IDAT" || name == "PLTE" || name == "tRNS") {
      if (name == "IDAT" && data.size() + uint64_t{length} > dataBound) {
        ThrowDamaged("its image data is far longer than its pixels can need");
      }
      std::vector<uint8_t>& kept = name == "IDAT" ? data : name == "PLTE" ? palette : transparency;
      if (name != "IDAT") kept.clear();  // a second one replaces the first
      const std::vector<uint8_t> bytes = ReadExactly(file, dataAt, length);
      crc = Crc32(bytes, Crc32(std::span<const uint8_t>(type, 4)));
      kept.insert(kept.end(), bytes.begin(), bytes.end());
    } else {
      crc = StreamedCrc(file, dataAt, length, type);
    }
    if (crc != Be32(ReadExactly(file, dataAt + length, 4).data())) ThrowDamaged("the " + name + " chunk's checksum is wrong");
    at = dataAt + length + 4;

    if (name == "IEND") break;
    if (name == "IHDR") ThrowDamaged("it has a second header (IHDR)");
    hasPalette |= name == "PLTE";
    hasData |= name == "IDAT";
    // A chunk the decoder must understand (upper-case first letter) that no decoder knows.
    const bool critical = type[0] >= 'A' && type[0] <= 'Z';
    if (critical && name != "PLTE" && name != "IDAT") ThrowDamaged("it has an unknown critical chunk " + name);
  }
  const PngColourType colourType = image.header.colourType;
  if (colourType == PngColourType::kPalette && !hasPalette) ThrowDamaged("its palette (PLTE) is missing");
  if (!hasData) ThrowDamaged("it has no image data (IDAT)");

  // A palette in a grey picture means nothing, and the decoders disagree on refusing it.
  const bool paletteUsed = colourType == PngColourType::kPalette || colourType == PngColourType::kRgb ||
                           colourType == PngColourType::kRgba;
  std::vector<uint8_t>& out = image.bytes;
  out.reserve(kHeaderEnd + 3 * 12 + palette.size() + transparency.size() + data.size() + 12);
  const std::vector<uint8_t> header = file.ReadAt(0, kHeaderEnd);
  out.insert(out.end(), header.begin(), header.end());
  if (paletteUsed && hasPalette) AppendChunk(out, "PLTE", palette);
  if (!transparency.empty()) AppendChunk(out, "tRNS", transparency);
  AppendChunk(out, "IDAT", data);
  AppendChunk(out, "IEND", {});
  return image;
}

}  // namespace brindlewick
