#include "convert/decode/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "convert/common/convert_error.h"
#include "convert/common/crc32.h"
#include "convert/common/messages.h"

namespace brindlewick {
namespace {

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
  if (!std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin())) {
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

// The chunks that give the pixels, as read so far.
struct KeptChunks {
  std::vector<uint8_t> palette, transparency, data;  // PLTE, tRNS, every IDAT's data in turn
  bool hasPalette = false, hasData = false;
};

struct ChunkRead {
  std::string name;
  uint64_t end = 0;  // the offset just past its CRC
};

// Reads and checks the chunk at `at`: length (4 bytes, big-endian), name (4), data, CRC (4)
// over name and data. PLTE, tRNS and IDAT are kept (a second PLTE or tRNS replaces the
// first); any other chunk's data is read in blocks for its CRC and dropped.
ChunkRead ReadChunk(InputFile& file, uint64_t at, uint64_t dataBound, KeptChunks& kept) {
  const std::vector<uint8_t> head = ReadExactly(file, at, 8);
  const uint32_t length = Be32(head.data());
  const uint8_t* type = head.data() + 4;
  if (!IsChunkName(type)) ThrowDamaged("a chunk's name is not valid at offset " + std::to_string(at + 4));
  ChunkRead chunk{std::string(type, type + 4), at + 8 + uint64_t{length} + 4};
  if (length > kMaxChunkLength) ThrowDamaged("the " + chunk.name + " chunk's length is impossible");
  const uint64_t dataAt = at + 8;
  uint32_t crc = 0;
  if (chunk.name == "IDAT" || chunk.name == "PLTE" || chunk.name == "tRNS") {
    const bool imageData = chunk.name == "IDAT";
    if (imageData && kept.data.size() + uint64_t{length} > dataBound) {
      ThrowDamaged("its image data is far longer than its pixels can need");
    }
    std::vector<uint8_t>& into = imageData ? kept.data : chunk.name == "PLTE" ? kept.palette : kept.transparency;
    if (!imageData) into.clear();
    const std::vector<uint8_t> bytes = ReadExactly(file, dataAt, length);
    crc = Crc32(bytes, Crc32(std::span<const uint8_t>(type, 4)));
    into.insert(into.end(), bytes.begin(), bytes.end());
    kept.hasPalette |= chunk.name == "PLTE";
    kept.hasData |= imageData;
  } else {
    crc = StreamedCrc(file, dataAt, length, type);
  }
  if (crc != Be32(ReadExactly(file, dataAt + length, 4).data())) ThrowDamaged("the " + chunk.name + " chunk's checksum is wrong");
  return chunk;
}

// The file the decoder gets: the signature and IHDR as read, PLTE, tRNS, all image data in
// one IDAT, and IEND. A palette in a grey picture, which the format forbids, is left out.
std::vector<uint8_t> RebuildForDecoder(const std::vector<uint8_t>& signatureAndHeader, PngColourType colourType,
                                       const KeptChunks& kept) {
  const bool paletteAllowed = colourType == PngColourType::kPalette || colourType == PngColourType::kRgb ||
                              colourType == PngColourType::kRgba;
  std::vector<uint8_t> out;
  out.reserve(signatureAndHeader.size() + kept.palette.size() + kept.transparency.size() + kept.data.size() + 4 * 12);
  out.insert(out.end(), signatureAndHeader.begin(), signatureAndHeader.end());
  if (paletteAllowed && kept.hasPalette) AppendPngChunk(out, "PLTE", kept.palette);
  if (!kept.transparency.empty()) AppendPngChunk(out, "tRNS", kept.transparency);
  AppendPngChunk(out, "IDAT", kept.data);
  AppendPngChunk(out, "IEND", {});
  return out;
}

}  // namespace

void AppendBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void AppendPngChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  AppendBe32(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  AppendBe32(out, Crc32(std::span<const uint8_t>(out.data() + typeAt, out.size() - typeAt)));
}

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
  if (head.size() >= kPngSignature.size() && !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin())) {
    ThrowDamaged("its signature is wrong (was it copied as text?)");
  }
  if (head.size() != kHeaderEnd) ThrowCutShort();
  return ParseHeader(head);
}

PngImage ReadPngImage(InputFile& file) { return ReadPngImage(file, ReadPngHeader(file)); }

PngImage ReadPngImage(InputFile& file, const PngHeader& header) {
  PngImage image;
  image.header = header;
  const uint64_t dataBound = ImageDataBound(image.header);
  KeptChunks kept;
  for (uint64_t at = kHeaderEnd;;) {
    const ChunkRead chunk = ReadChunk(file, at, dataBound, kept);
    if (chunk.name == "IEND") break;
    if (chunk.name == "IHDR") ThrowDamaged("it has a second header (IHDR)");
    // A chunk the decoder must understand (upper-case first letter) that no decoder knows.
    const bool critical = chunk.name[0] >= 'A' && chunk.name[0] <= 'Z';
    if (critical && chunk.name != "PLTE" && chunk.name != "IDAT") ThrowDamaged("it has an unknown critical chunk " + chunk.name);
    at = chunk.end;
  }
  if (image.header.colourType == PngColourType::kPalette && !kept.hasPalette) ThrowDamaged("its palette (PLTE) is missing");
  if (!kept.hasData) ThrowDamaged("it has no image data (IDAT)");
  image.bytes = RebuildForDecoder(file.ReadAt(0, kHeaderEnd), image.header.colourType, kept);
  return image;
}

}  // namespace brindlewick
