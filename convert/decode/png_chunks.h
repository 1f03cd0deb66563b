#pragma once

// The chunk structure of a PNG file, checked by our own walk over the file, read a range at a
// time (as the W3C's PNG standard lays it out): the signature, every chunk's length against
// the bytes there, the order of the critical chunks, the CRCs of those that give the pixels,
// the header's fields, a palette where one is needed, image data, and the end chunk. The platform's decoder (png_decoder.h) only ever
// sees a file that passed, rebuilt from the chunks that give the pixels, so that a damaged file
// is refused, and named, the same way on every platform (some decoders let a wrong checksum
// through), and no decoder applies gamma or colour profiles on one platform and not another.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "convert/decode/png_palette.h"
#include "convert/files/file_io.h"

namespace brindlewick {

enum class PngColourType : uint8_t {
  kGrey = 0,
  kRgb = 2,
  kPalette = 3,
  kGreyAlpha = 4,
  kRgba = 6,
};

struct PngHeader {
  int64_t width = 0;   // 1 to 2^31 - 1
  int64_t height = 0;
  uint8_t bitDepth = 0;
  PngColourType colourType = PngColourType::kGrey;
  bool interlaced = false;
};

// The eight bytes every PNG file starts with.
inline constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Appends `v` big-endian, as PNG stores every integer.
void AppendBe32(std::vector<uint8_t>& out, uint32_t v);

// Appends one chunk: the data's length, the four-letter `type`, `data`, and the CRC of type
// and data. For the decoder's rebuilt file and for the PNG pictures written back alike.
void AppendPngChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data);

// Whether the file starts as a PNG file does: its signature, or one damaged in the ways
// transfers damage it (a line ending changed, the high bit cleared), so that such a file is
// told it is a damaged PNG rather than not a picture at all. `head` is the file's first bytes
// (16 are enough).
bool LooksLikePng(std::span<const uint8_t> head);

// The signature and the header chunk (IHDR) with its CRC, from the first 33 bytes.
PngHeader ReadPngHeader(InputFile& file);

// A checked PNG file, rebuilt for the decoder: the signature, IHDR, PLTE (padded, for a palette
// picture) and tRNS where the file has them, all image data in one IDAT chunk, and IEND.
struct PngImage {
  PngHeader header;
  std::vector<uint8_t> bytes;
  // The colour of an index past a palette picture's palette, once decoded (png_palette.h).
  std::optional<PastPaletteMark> pastPalette;
};

// Walks the chunks up to IEND (whatever follows it is never read), in the order the format
// fixes: a critical chunk out of it (image data split by another chunk, a palette after the
// image data, a second palette, tRNS before the palette) is refused, named. The chunks that
// give the pixels (PLTE, tRNS, IDAT) are read, their CRCs checked, and kept; every other chunk
// is ancillary and passed over by its length, unread. Image data far longer than the header's
// pixels can need is refused before it is read. Throws ConvertError naming the fault. `header`
// is what ReadPngHeader has read of the file already; the rebuilt file's chunks carry CRCs
// only when `rebuiltWithCrcs` (a decoder told not to check them needs none, and making them is
// a second pass over the image data).
PngImage ReadPngImage(InputFile& file, const PngHeader& header, bool rebuiltWithCrcs);

}  // namespace brindlewick
