#pragma once

// The chunk structure of a PNG file, checked by our own bounded walk (the W3C's "Portable
// Network Graphics (PNG) Specification"): the signature, every chunk's length against the
// bytes there and its CRC, the header's fields, a palette where one is needed, image data,
// and the end chunk. The platform's decoder (png_decoder.h) only ever sees files that pass, so
// a damaged file is refused, and named, the same way on every platform; some decoders let a
// wrong checksum through.

#include <cstdint>
#include <span>
#include <string>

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

// Whether the file starts as a PNG file does: its signature, or one damaged in the ways
// transfers damage it (a line ending changed, the high bit cleared), so that such a file is
// told it is a damaged PNG rather than not a picture at all.
bool LooksLikePng(std::span<const uint8_t> file);

// The header chunk only: the signature and IHDR with its CRC.
PngHeader ReadPngHeader(std::span<const uint8_t> file);

// Walks every chunk up to IEND. Throws ConvertError naming the fault.
PngHeader CheckPngChunks(std::span<const uint8_t> file);

namespace messages {
inline std::string PngDamaged(const std::string& what) { return "the PNG file is damaged: " + what; }
inline constexpr const char* kPngCutShort = "the PNG file is cut short";
}  // namespace messages

}  // namespace brindlewick
