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

// The chunks that give the pixels, as read so far, and where the walk stands in the order the
// format fixes: IHDR, then PLTE (at most one) and tRNS (at most one, after PLTE), then the
// IDAT chunks one after another, then IEND.
struct KeptChunks {
  std::vector<uint8_t> palette, transparency, data;  // PLTE, tRNS, every IDAT's data in turn
  bool hasPalette = false, hasTransparency = false, hasData = false;
  std::string afterData;  // the first chunk after the image data, once there is one
};

struct ChunkHead {
  std::string name;
  uint32_t length = 0;
  uint64_t dataAt = 0;
  uint64_t end() const { return dataAt + length + 4; }  // just past its CRC
};

bool IsCritical(const std::string& name) { return name[0] >= 'A' && name[0] <= 'Z'; }

// The chunk's length (4 bytes, big-endian) and name (4) at `at`.
ChunkHead ReadChunkHead(InputFile& file, uint64_t at) {
  const std::vector<uint8_t> head = ReadExactly(file, at, 8);
  const uint8_t* type = head.data() + 4;
  if (!IsChunkName(type)) ThrowDamaged("a chunk's name is not valid at offset " + std::to_string(at + 4));
  ChunkHead chunk{std::string(type, type + 4), Be32(head.data()), at + 8};
  if (chunk.length > kMaxChunkLength) ThrowDamaged("the " + chunk.name + " chunk's length is impossible");
  return chunk;
}

// The chunk's data, checked against its CRC (over name and data).
std::vector<uint8_t> ReadChunkData(InputFile& file, const ChunkHead& chunk) {
  std::vector<uint8_t> bytes = ReadExactly(file, chunk.dataAt, chunk.length);
  const uint32_t crc = Crc32(bytes, Crc32(std::span<const uint8_t>(
                                            reinterpret_cast<const uint8_t*>(chunk.name.data()), 4)));
  if (crc != Be32(ReadExactly(file, chunk.dataAt + chunk.length, 4).data())) {
    ThrowDamaged("the " + chunk.name + " chunk's checksum is wrong");
  }
  return bytes;
}

// Refuses a chunk out of the order the format fixes, naming it.
void CheckOrder(const ChunkHead& chunk, const KeptChunks& kept) {
  const std::string& name = chunk.name;
  if (name == "IHDR") ThrowDamaged("it has a second header (IHDR)");
  if (name == "IDAT" && !kept.afterData.empty()) {
    ThrowDamaged("its image data (IDAT) is split by a " + kept.afterData + " chunk");
  }
  if (name == "PLTE" || name == "tRNS") {
    if (kept.hasData) ThrowDamaged("a " + name + " chunk comes after the image data");
    if (name == "PLTE" && kept.hasPalette) ThrowDamaged("it has a second palette (PLTE)");
    if (name == "PLTE" && kept.hasTransparency) ThrowDamaged("its tRNS chunk comes before the palette (PLTE)");
    if (name == "tRNS" && kept.hasTransparency) ThrowDamaged("it has a second tRNS chunk");
  }
  // A chunk the decoder must understand (upper-case first letter) that no decoder knows.
  if (IsCritical(name) && name != "PLTE" && name != "IDAT" && name != "IEND") {
    ThrowDamaged("it has an unknown critical chunk " + name);
  }
}

// Takes in the chunk the walk has reached, in order. PLTE, tRNS and IDAT are read, checked and
// kept; any other chunk is ancillary (the format lets a decoder ignore it, and none changes the
// pixels), so it is passed over by its length, unread: a file with gigabytes of text costs no
// more than its picture.
void TakeChunk(InputFile& file, const ChunkHead& chunk, uint64_t dataBound, KeptChunks& kept) {
  CheckOrder(chunk, kept);
  const std::string& name = chunk.name;
  if (name == "IDAT") {
    if (kept.data.size() + uint64_t{chunk.length} > dataBound) ThrowDamaged("its image data is far longer than its pixels can need");
    const std::vector<uint8_t> bytes = ReadChunkData(file, chunk);
    kept.data.insert(kept.data.end(), bytes.begin(), bytes.end());
    kept.hasData = true;
  } else if (name == "PLTE") {
    kept.palette = ReadChunkData(file, chunk);
    kept.hasPalette = true;
  } else if (name == "tRNS") {
    kept.transparency = ReadChunkData(file, chunk);
    kept.hasTransparency = true;
  } else if (kept.hasData && kept.afterData.empty()) {
    kept.afterData = name;
  }
}

// A chunk of the file rebuilt for the decoder: its CRC only where the decoder checks one.
void AppendChunkForDecoder(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data,
                           bool withCrc) {
  if (withCrc) {
    AppendPngChunk(out, type, data);
    return;
  }
  AppendBe32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  AppendBe32(out, 0);
}

// The file the decoder gets: the signature and IHDR as read, PLTE (a palette picture's padded,
// png_palette.h), tRNS, all image data in one IDAT, and IEND. A palette in a grey picture,
// which the format forbids, is left out.
std::vector<uint8_t> RebuildForDecoder(const std::vector<uint8_t>& signatureAndHeader, PngColourType colourType,
                                       const KeptChunks& kept, std::span<const uint8_t> palette, bool withCrcs) {
  const bool paletteAllowed = colourType == PngColourType::kPalette || colourType == PngColourType::kRgb ||
                              colourType == PngColourType::kRgba;
  std::vector<uint8_t> out;
  out.reserve(signatureAndHeader.size() + palette.size() + kept.transparency.size() + kept.data.size() + 4 * 12);
  out.insert(out.end(), signatureAndHeader.begin(), signatureAndHeader.end());
  if (paletteAllowed && kept.hasPalette) AppendChunkForDecoder(out, "PLTE", palette, withCrcs);
  if (kept.hasTransparency) AppendChunkForDecoder(out, "tRNS", kept.transparency, withCrcs);
  AppendChunkForDecoder(out, "IDAT", kept.data, withCrcs);
  AppendChunkForDecoder(out, "IEND", {}, withCrcs);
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

PngImage ReadPngImage(InputFile& file, const PngHeader& header, bool rebuiltWithCrcs) {
  PngImage image;
  image.header = header;
  const uint64_t dataBound = ImageDataBound(image.header);
  KeptChunks kept;
  for (uint64_t at = kHeaderEnd;;) {
    const ChunkHead chunk = ReadChunkHead(file, at);
    if (chunk.name == "IEND") {
      // Critical, so checked too; it holds nothing, which keeps a damaged one from costing a read.
      if (chunk.length != 0) ThrowDamaged("its end chunk (IEND) is not empty");
      ReadChunkData(file, chunk);
      break;
    }
    TakeChunk(file, chunk, dataBound, kept);
    at = chunk.end();
  }
  const bool palettePicture = image.header.colourType == PngColourType::kPalette;
  if (palettePicture && !kept.hasPalette) ThrowDamaged("its palette (PLTE) is missing");
  if (!kept.hasData) ThrowDamaged("it has no image data (IDAT)");
  // Padded entries past the real ones would make a tRNS chunk's extra entries valid.
  if (palettePicture && kept.transparency.size() > kept.palette.size() / 3) {
    ThrowDamaged("its tRNS chunk has more entries than its palette (PLTE)");
  }
  PaddedPalette palette{kept.palette, std::nullopt};
  if (palettePicture) palette = PadPalette(kept.palette, image.header.bitDepth);
  image.pastPalette = palette.mark;
  image.bytes = RebuildForDecoder(file.ReadAt(0, kHeaderEnd), image.header.colourType, kept, palette.plte, rebuiltWithCrcs);
  return image;
}

}  // namespace brindlewick
