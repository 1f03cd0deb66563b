// BMP reading. Every byte comes from an untrusted file, so:
//   - the headers are read first, and then only the pixel data they describe: the bytes a
//     file holds beyond them are never read, so a file padded to any size costs no more than
//     the picture it holds;
//   - nothing is used without first checking that the bytes are there (FileCursor);
//   - every size and offset is computed in 64 bits;
//   - no buffer is sized from a header field before the field has been checked against the
//     bytes actually present (the colour table) or against kMaxDecodedPixels (the picture).
//
// Errors raised while the headers are read (BmpPicture's constructor):
//   empty file, no "BM" signature, planes != 1, width <= 0, height 0 or INT32_MIN, a known
//   compression with the wrong depth, RLE stored top-down, a non-contiguous channel mask
//       -> InvalidBitmapError("Bitmap image is not valid")
//   header size other than 12 or >= 40, a depth other than 1/4/8/16/24/32, a compression other
//   than none/RLE8/RLE4/bit fields/alpha bit fields
//       -> UnsupportedBitmapError("Bitmap image is not valid")
//   the file ends inside the file header, the info header, the masks or the colour table
//       -> ConvertError("Stream read error")
// Decode() raises ConvertError("Out of memory") for pictures over kMaxDecodedPixels, and for
// pictures over kFreelyDecodedPixels whose file holds too little pixel data for them.
// Short or damaged pixel data never fails: whatever is missing stays opaque white.

#include "convert/decode/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "convert/common/byte_reader.h"
#include "convert/common/convert_error.h"
#include "convert/decode/bgr24_row.h"
#include "convert/decode/row_stride.h"

namespace brindlewick {
namespace {

// The compressions read here, by the info header's values.
enum BmpCompression : uint32_t {
  kNoCompression = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

}  // namespace

// Everything the headers say that decoding needs, checked once when it is read.
struct BmpPicture::Layout {
  int64_t width = 0;   // > 0
  int64_t height = 0;  // > 0; the stored sign is in topDown
  bool topDown = false;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = kNoCompression;
  // Channel masks for 16 and 32 bits per pixel (the defaults when the file gives none).
  uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  // The colour table as 0xFFRRGGBB, for 1, 4 and 8 bits per pixel; empty otherwise.
  std::vector<uint32_t> palette;
  uint64_t pixelOffset = 0;  // where the pixel data starts (may be past the file's end)
  // For a band of a picture read in bands: whether the alpha channel is left unused by the
  // whole picture (and so made opaque), decided over every band; unset, by its own pixels.
  std::optional<bool> alphaUnused;
};

namespace {

using Layout = BmpPicture::Layout;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaque = 0xFF000000;

[[noreturn]] void ThrowInvalid() { throw InvalidBitmapError(messages::kBitmapNotValid); }
[[noreturn]] void ThrowUnsupported() { throw UnsupportedBitmapError(messages::kBitmapNotValid); }
[[noreturn]] void ThrowStreamRead() { throw ConvertError(messages::kStreamReadError); }

// Reads the headers from the file in order, a block at a time, each block only once it is
// known to be all there; the file ending first is a failed read.
class FileCursor {
 public:
  explicit FileCursor(InputFile& file) : file_(file) {}

  uint64_t position() const { return pos_; }
  uint64_t remaining() const { return file_.Size() > pos_ ? file_.Size() - pos_ : 0; }

  // The next n bytes (n small: a header, masks, at most 256 colour-table entries).
  std::vector<uint8_t> Take(uint64_t n) {
    if (n > remaining()) ThrowStreamRead();
    std::vector<uint8_t> bytes = file_.ReadAt(pos_, static_cast<std::size_t>(n));
    if (bytes.size() != n) ThrowStreamRead();  // the file shrank while it was read
    pos_ += n;
    return bytes;
  }
  // Passes over n bytes that must be present but are not needed.
  void Skip(uint64_t n) {
    if (n > remaining()) ThrowStreamRead();
    pos_ += n;
  }

 private:
  InputFile& file_;
  uint64_t pos_ = 0;
};

// Field layouts, as documented by Windows for BITMAPFILEHEADER, BITMAPCOREHEADER,
// BITMAPINFOHEADER and its extensions BITMAPV2/V3 (masks), BITMAPV4HEADER and BITMAPV5HEADER.
// The OS/2 2.x header (64 bytes) shares the first 40 bytes with BITMAPINFOHEADER.
constexpr uint64_t kFileHeaderSize = 14;       // "BM", file size, 2 reserved words, pixel offset
constexpr uint32_t kCoreHeaderSize = 12;       // size, u16 width, u16 height, planes, bit count
constexpr uint32_t kInfoHeaderSize = 40;       // ... i32 width/height, compression, colours used
constexpr uint32_t kHeaderWithRgbMasks = 52;   // red, green, blue masks at 40, 44, 48
constexpr uint32_t kHeaderWithAlphaMask = 56;  // alpha mask at 52; nothing later is used

struct InfoHeaderFields {
  uint32_t headerSize = 0;
  int64_t width = 0;
  int64_t height = 0;  // as stored: negative means top-down
  uint16_t planes = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;
  // Masks stored inside headers of 52 bytes and more (alpha from 56).
  bool hasRgbMasks = false, hasAlphaMask = false;
  uint32_t masks[4] = {0, 0, 0, 0};
};

// Everything the header stages pass along.
struct ParseState {
  explicit ParseState(InputFile& f) : file(f), in(f) {}

  InputFile& file;
  FileCursor in;
  uint32_t storedPixelOffset = 0;
  InfoHeaderFields info;
  uint64_t colourTableEnd = 0;  // where the pixels start if the file header's offset is unusable
  Layout result;
};

bool IsSupportedDepth(uint32_t bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

void CheckCompressionFitsDepth(uint32_t compression, uint32_t bpp, bool topDown) {
  switch (compression) {
    case kNoCompression:
      return;
    case kRle8:
    case kRle4:
      // RLE streams are bottom-up by definition; a top-down RLE picture is malformed.
      if (bpp != (compression == kRle8 ? 8u : 4u) || topDown) ThrowInvalid();
      return;
    case kBitFields:
    case kAlphaBitFields:
      if (bpp != 16 && bpp != 32) ThrowInvalid();
      return;
    default:
      ThrowUnsupported();  // JPEG, PNG, OS/2 Huffman/RLE24, and anything unknown
  }
}

// --- Header stages ------------------------------------------------------------------------

void ReadFileHeader(ParseState& s) {
  // An empty file is no bitmap at all; one cut inside the 14 bytes is a failed read.
  if (s.file.Size() == 0) ThrowInvalid();
  const std::vector<uint8_t> p = s.in.Take(kFileHeaderSize);
  if (p[0] != 'B' || p[1] != 'M') ThrowInvalid();
  s.storedPixelOffset = Le32(p.data() + 10);
}

void ReadInfoHeader(ParseState& s) {
  InfoHeaderFields& h = s.info;
  const std::vector<uint8_t> size = s.in.Take(4);
  h.headerSize = Le32(size.data());
  if (h.headerSize != kCoreHeaderSize && h.headerSize < kInfoHeaderSize) ThrowUnsupported();
  // The whole header must be there, but only its first 56 bytes say anything used here.
  const uint64_t rest = uint64_t{h.headerSize} - 4;
  if (rest > s.in.remaining()) ThrowStreamRead();
  std::array<uint8_t, kHeaderWithAlphaMask> header{};
  const std::vector<uint8_t> used = s.in.Take(std::min<uint64_t>(rest, header.size() - 4));
  std::copy(size.begin(), size.end(), header.begin());
  std::copy(used.begin(), used.end(), header.begin() + 4);
  s.in.Skip(rest - used.size());
  // p points at the header's start, so offsets below match the documented ones.
  const uint8_t* p = header.data();

  if (h.headerSize == kCoreHeaderSize) {
    h.width = Le16(p + 4);
    h.height = Le16(p + 6);
    h.planes = Le16(p + 8);
    h.bitsPerPixel = Le16(p + 10);
  } else {
    h.width = static_cast<int32_t>(Le32(p + 4));
    h.height = static_cast<int32_t>(Le32(p + 8));
    h.planes = Le16(p + 12);
    h.bitsPerPixel = Le16(p + 14);
    h.compression = Le32(p + 16);
    h.coloursUsed = Le32(p + 32);
    // Any header from 40 bytes up is read as its first 40 bytes plus the masks it is long
    // enough to hold; the rest (colour space, profile) does not change the pixels.
    h.hasRgbMasks = h.headerSize >= kHeaderWithRgbMasks;
    h.hasAlphaMask = h.headerSize >= kHeaderWithAlphaMask;
    for (int i = 0; i < 3 && h.hasRgbMasks; ++i) h.masks[i] = Le32(p + 40 + 4 * i);
    if (h.hasAlphaMask) h.masks[3] = Le32(p + 52);
  }

  if (h.planes != 1) ThrowInvalid();
  if (!IsSupportedDepth(h.bitsPerPixel)) ThrowUnsupported();
  if (h.width <= 0) ThrowInvalid();
  // -INT32_MIN does not fit an int32; reject it before anyone negates it.
  if (h.height == 0 || h.height == std::numeric_limits<int32_t>::min()) ThrowInvalid();
  const bool topDown = h.height < 0;
  CheckCompressionFitsDepth(h.compression, h.bitsPerPixel, topDown);

  Layout& r = s.result;
  r.width = h.width;
  r.height = topDown ? -h.height : h.height;
  r.topDown = topDown;
  r.bitsPerPixel = h.bitsPerPixel;
  r.compression = h.compression;
}

bool IsContiguous(uint32_t mask) {
  if (mask == 0) return true;
  const uint64_t shifted = uint64_t{mask} >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

void ReadMasks(ParseState& s) {
  Layout& r = s.result;
  InfoHeaderFields& h = s.info;
  if (r.bitsPerPixel == 16) {
    // The default 16-bit layout is 5-5-5; its top bit is unused, not alpha.
    r.redMask = 0x7C00, r.greenMask = 0x03E0, r.blueMask = 0x001F;
  } else if (r.bitsPerPixel == 32) {
    // The default 32-bit layout ignores the top byte: many writers leave junk there.
    r.redMask = 0xFF0000, r.greenMask = 0xFF00, r.blueMask = 0xFF;
  }
  const bool alphaFields = r.compression == kAlphaBitFields;
  if (r.compression == kNoCompression) {
    // Writers of version 3 and later headers name an alpha channel in the header's alpha mask
    // even for the default layout; it counts where it lies outside the colour channels.
    const uint32_t colours = r.redMask | r.greenMask | r.blueMask;
    if (h.hasAlphaMask && colours != 0 && (h.masks[3] & colours) == 0 && IsContiguous(h.masks[3]) &&
        (r.bitsPerPixel == 32 || h.masks[3] <= 0xFFFF)) {
      r.alphaMask = h.masks[3];
    }
    return;
  }
  if (r.compression != kBitFields && !alphaFields) return;

  // Masks the header is too short to hold follow it: three for bit fields, four for alpha
  // bit fields (after a 40-byte header that is 12 or 16 bytes).
  if (!h.hasRgbMasks) {
    const std::vector<uint8_t> p = s.in.Take(12);
    for (int i = 0; i < 3; ++i) h.masks[i] = Le32(p.data() + 4 * i);
  }
  if (alphaFields && !h.hasAlphaMask) h.masks[3] = Le32(s.in.Take(4).data());
  // Bit fields with a header too short for an alpha mask have no alpha.
  const bool alphaGiven = alphaFields || h.hasAlphaMask;

  r.redMask = h.masks[0], r.greenMask = h.masks[1], r.blueMask = h.masks[2];
  r.alphaMask = alphaGiven ? h.masks[3] : 0;
  for (uint32_t m : {r.redMask, r.greenMask, r.blueMask, r.alphaMask}) {
    if (!IsContiguous(m)) ThrowInvalid();
  }
}

void ReadColourTable(ParseState& s) {
  Layout& r = s.result;
  const InfoHeaderFields& h = s.info;
  const uint64_t start = s.in.position();
  const bool core = h.headerSize == kCoreHeaderSize;
  const uint64_t entrySize = core ? 3 : 4;

  if (r.bitsPerPixel > 8) {
    // An optional table for palette-optimising displays; never needed, so never read. It
    // still counts as part of the headers when the pixel offset has to be inferred.
    s.colourTableEnd = start + uint64_t{h.coloursUsed} * entrySize;
    return;
  }

  const uint64_t implied = uint64_t{1} << r.bitsPerPixel;
  uint64_t count = h.coloursUsed != 0 ? h.coloursUsed : implied;
  if (h.coloursUsed == 0 && s.storedPixelOffset >= start) {
    // Writers (OS/2 ones especially) store fewer entries than the depth implies without
    // saying so; the pixel offset tells how many there really are.
    count = std::min(count, (s.storedPixelOffset - start) / entrySize);
  }
  // The whole table must be present; only the entries a pixel can index are read (at most
  // 256), the rest passed over.
  if (count * entrySize > s.in.remaining()) ThrowStreamRead();
  const uint64_t used = std::min(count, implied);
  const std::vector<uint8_t> table = s.in.Take(used * entrySize);
  s.in.Skip((count - used) * entrySize);
  s.colourTableEnd = s.in.position();

  r.palette.resize(used);
  for (uint64_t i = 0; i < used; ++i) {
    const uint8_t* e = table.data() + i * entrySize;
    r.palette[i] = kOpaque | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
  }
}

void ResolvePixelOffset(ParseState& s) {
  const uint64_t stored = s.storedPixelOffset;
  // An offset of 0 or one pointing back into the headers is a writer's slip: take the pixels
  // to follow the headers. Any other offset is honoured, even past the end of the file.
  const bool usable = stored != 0 && stored >= kFileHeaderSize + s.info.headerSize;
  s.result.pixelOffset = usable ? stored : s.colourTableEnd;
}

// --- Pixel decoding ----------------------------------------------------------------------

// One channel of a bit-field pixel, scaled to 8 bits with rounding so that a full channel of
// any width becomes exactly 255.
class Channel {
 public:
  explicit Channel(uint32_t mask)
      : mask_(mask),
        shift_(mask == 0 ? 0 : std::countr_zero(mask)),
        max_(mask == 0 ? 0 : uint64_t{mask} >> shift_) {
    // Narrow channels (every 16-bit one) use a table; wider ones compute per pixel.
    if (max_ < (uint64_t{1} << 16)) {
      table_.resize(max_ + 1);
      for (uint64_t v = 0; v <= max_; ++v) table_[v] = Scale(v);
    }
  }

  uint32_t operator()(uint32_t pixel) const {
    const uint32_t v = (pixel & mask_) >> shift_;
    return table_.empty() ? Scale(v) : table_[v];
  }


 private:
  uint8_t Scale(uint64_t v) const {
    return max_ == 0 ? 0 : static_cast<uint8_t>((v * 255 + max_ / 2) / max_);
  }

  uint32_t mask_;
  int shift_;
  uint64_t max_;
  std::vector<uint8_t> table_;
};

struct PaletteLookup {
  // Indices past the colour table decode as opaque black.
  explicit PaletteLookup(const std::vector<uint32_t>& palette) {
    colours.fill(kOpaqueBlack);
    std::copy_n(palette.begin(), std::min<size_t>(palette.size(), colours.size()), colours.begin());
  }
  std::array<uint32_t, 256> colours;
};

// Decodes uncompressed rows. RowDecoder(src, count, y, dst) turns the first `count` pixels
// of a stored row into dst; the row's bytes for those pixels are known to be present.
template <typename RowDecoder>
void ForEachStoredRow(std::span<const uint8_t> pixels, const Layout& h, Bitmap& out,
                      RowDecoder&& decodeRow) {
  const uint64_t width = static_cast<uint64_t>(h.width);
  const uint64_t height = static_cast<uint64_t>(h.height);
  const uint64_t stride = RowStride(width, h.bitsPerPixel);
  const uint64_t rowBytes = (width * h.bitsPerPixel + 7) / 8;  // the last row needs no padding
  for (uint64_t row = 0; row < height; ++row) {
    const uint64_t start = row * stride;
    if (start >= pixels.size()) break;  // the rest of the picture stays white
    const uint64_t available = std::min<uint64_t>(rowBytes, pixels.size() - start);
    const uint64_t count = available == rowBytes ? width : available * 8 / h.bitsPerPixel;
    const uint64_t y = h.topDown ? row : height - 1 - row;
    decodeRow(pixels.data() + start, count, y, out.argb.data() + y * width);
  }
}

void DecodeIndexed(std::span<const uint8_t> pixels, const Layout& h, Bitmap& out) {
  const PaletteLookup lut(h.palette);
  const uint32_t* colours = lut.colours.data();
  switch (h.bitsPerPixel) {
    case 1:
      out.oneBit->colours = {colours[0], colours[1]};
      ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t y, uint32_t* dst) {
        uint8_t* idx = out.oneBit->index.data() + y * static_cast<uint64_t>(h.width);
        for (uint64_t x = 0; x < n; ++x) {
          const uint8_t bit = (src[x >> 3] >> (7 - (x & 7))) & 1;
          idx[x] = bit;
          dst[x] = colours[bit];
        }
      });
      break;
    case 4:
      ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
        for (uint64_t x = 0; x < n; ++x) {
          const uint8_t b = src[x >> 1];
          dst[x] = colours[(x & 1) ? (b & 0x0F) : (b >> 4)];
        }
      });
      break;
    default:
      ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
        for (uint64_t x = 0; x < n; ++x) dst[x] = colours[src[x]];
      });
      break;
  }
}

void DecodeBgr24(std::span<const uint8_t> pixels, const Layout& h, Bitmap& out) {
  ForEachStoredRow(pixels, h, out, [](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) { Bgr24RowToArgb(src, n, dst); });
}

// Returns every decoded pixel OR-ed together.
uint32_t DecodeBitFields(std::span<const uint8_t> pixels, const Layout& h, Bitmap& out) {
  const bool hasAlpha = h.alphaMask != 0;
  const Channel red(h.redMask), green(h.greenMask), blue(h.blueMask), alpha(h.alphaMask);
  auto toArgb = [&](uint32_t v) {
    const uint32_t a = hasAlpha ? alpha(v) : 0xFF;
    return (a << 24) | (red(v) << 16) | (green(v) << 8) | blue(v);
  };
  uint32_t seen = 0;  // every decoded pixel OR-ed together, for the alpha check below

  const uint64_t pixelCount = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  if (h.bitsPerPixel == 16 && pixelCount <= (uint64_t{1} << 16)) {
    // Smaller than a table of every value: decode each pixel as it comes.
    ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
      for (uint64_t x = 0; x < n; ++x, src += 2) seen |= dst[x] = toArgb(Le16(src));
    });
  } else if (h.bitsPerPixel == 16) {
    // Only 65536 possible values: decode each once.
    std::vector<uint32_t> table(1 << 16);
    for (uint32_t v = 0; v < table.size(); ++v) table[v] = toArgb(v);
    ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
      for (uint64_t x = 0; x < n; ++x, src += 2) seen |= dst[x] = table[Le16(src)];
    });
  } else if (h.redMask == 0xFF0000 && h.greenMask == 0xFF00 && h.blueMask == 0xFF &&
             (h.alphaMask == 0 || h.alphaMask == 0xFF000000)) {
    // The usual layout: the stored word already is 0xAARRGGBB (or 0x??RRGGBB).
    const uint32_t forceOpaque = hasAlpha ? 0 : kOpaque;
    ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
      for (uint64_t x = 0; x < n; ++x, src += 4) seen |= dst[x] = Le32(src) | forceOpaque;
    });
  } else {
    ForEachStoredRow(pixels, h, out, [&](const uint8_t* src, uint64_t n, uint64_t, uint32_t* dst) {
      for (uint64_t x = 0; x < n; ++x, src += 4) seen |= dst[x] = toArgb(Le32(src));
    });
  }

  // Many writers declare an alpha mask but leave the channel at 0 throughout; such a picture
  // is meant to be opaque, not invisible. Only the stored pixels count here.
  if (hasAlpha && h.alphaUnused.value_or((seen & kOpaque) == 0)) {
    for (uint32_t& p : out.argb) p |= kOpaque;
  }
  return seen;
}

// RLE8 and RLE4: pairs (count, value) are runs; (0, 0) ends a line, (0, 1) the picture,
// (0, 2, dx, dy) moves the pen, (0, n >= 3) starts n literal pixels padded to a 16-bit word.
// Rows are bottom-up. Whatever would land outside the picture is dropped, and a stream that
// ends early leaves the remaining pixels white.
void DecodeRle(std::span<const uint8_t> src, const Layout& h, Bitmap& out) {
  const PaletteLookup lut(h.palette);
  const uint32_t* colours = lut.colours.data();
  const bool rle4 = h.compression == kRle4;
  const uint64_t width = static_cast<uint64_t>(h.width);
  const uint64_t height = static_cast<uint64_t>(h.height);
  const uint64_t size = src.size();
  uint64_t pos = 0, x = 0, row = 0;

  while (row < height && size - pos >= 2) {
    const uint8_t count = src[pos], value = src[pos + 1];
    pos += 2;
    uint32_t* line = out.argb.data() + (height - 1 - row) * width;
    if (count > 0) {
      const uint64_t n = std::min<uint64_t>(count, width - x);
      if (rle4) {
        const uint32_t c[2] = {colours[value >> 4], colours[value & 0x0F]};
        for (uint64_t i = 0; i < n; ++i) line[x + i] = c[i & 1];
      } else {
        std::fill_n(line + x, n, colours[value]);
      }
      x += n;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of picture
        return;
      case 2:  // delta
        if (size - pos < 2) return;
        x = std::min<uint64_t>(x + src[pos], width);
        row += src[pos + 1];
        pos += 2;
        break;
      default: {  // literal run
        const uint64_t bytes = rle4 ? (uint64_t{value} + 1) / 2 : value;
        const uint64_t present = std::min(bytes, size - pos);
        const uint64_t pixelsPresent = std::min<uint64_t>(value, rle4 ? present * 2 : present);
        const uint64_t n = std::min(pixelsPresent, width - x);
        const uint8_t* lit = src.data() + pos;
        if (rle4) {
          for (uint64_t i = 0; i < n; ++i) {
            const uint8_t b = lit[i >> 1];
            line[x + i] = colours[(i & 1) ? (b & 0x0F) : (b >> 4)];
          }
        } else {
          for (uint64_t i = 0; i < n; ++i) line[x + i] = colours[lit[i]];
        }
        x += n;
        if (present < bytes) return;  // the stream ends inside the run
        pos += bytes + (bytes & 1);   // literal runs are padded to whole words
        pos = std::min(pos, size);
        break;
      }
    }
  }
}

bool IsRle(const Layout& h) { return h.compression == kRle8 || h.compression == kRle4; }

// The fewest bytes of pixel data that can describe the whole picture: its stored rows, or for
// RLE, runs of 255 pixels in 2 bytes each (a delta or an early end can describe more, but no
// writer leaves a big picture that empty).
uint64_t LeastPixelDataSize(const Layout& h, uint64_t pixels) {
  if (IsRle(h)) return (pixels + 254) / 255 * 2;
  return RowStride(static_cast<uint64_t>(h.width), h.bitsPerPixel) * static_cast<uint64_t>(h.height);
}

// The most pixel data the picture can use: its stored rows, or for RLE the bound a stream
// of its size justifies.
uint64_t MostPixelDataSize(const Layout& h, uint64_t pixels) {
  if (IsRle(h)) return RleStreamBound(pixels, static_cast<uint64_t>(h.height));
  return RowStride(static_cast<uint64_t>(h.width), h.bitsPerPixel) * static_cast<uint64_t>(h.height);
}

Layout ReadLayout(InputFile& file) {
  ParseState state(file);
  ReadFileHeader(state);
  ReadInfoHeader(state);
  ReadMasks(state);
  ReadColourTable(state);
  ResolvePixelOffset(state);
  return std::move(state.result);
}

}  // namespace

BmpPicture::BmpPicture(InputFile& file) : file_(file), layout_(std::make_unique<const Layout>(ReadLayout(file))) {}
BmpPicture::~BmpPicture() = default;

int64_t BmpPicture::width() const { return layout_->width; }
int64_t BmpPicture::height() const { return layout_->height; }
uint16_t BmpPicture::bitsPerPixel() const { return layout_->bitsPerPixel; }

namespace {

// Does `pixels` hold every stored row of `h`, so that no pixel is left to stay white?
bool HoldsEveryRow(std::span<const uint8_t> pixels, const Layout& h) {
  if (IsRle(h)) return false;  // a stream may skip pixels anywhere
  const uint64_t width = static_cast<uint64_t>(h.width);
  const uint64_t rowBytes = (width * h.bitsPerPixel + 7) / 8;  // the last row needs no padding
  return pixels.size() >= RowStride(width, h.bitsPerPixel) * (static_cast<uint64_t>(h.height) - 1) + rowBytes;
}

// `h`'s pixels from its pixel data as far as `pixels` holds it; what it lacks stays white.
// Returns, for bit fields, every decoded pixel OR-ed together.
uint32_t DecodePixels(std::span<const uint8_t> pixels, const Layout& h, Bitmap& out) {
  const uint64_t pixelCount = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  out.width = h.width;
  out.height = h.height;
  // A picture whose every pixel is about to be written need not be made white first (and a
  // band's buffer handed in again at its size costs nothing).
  const bool whole = HoldsEveryRow(pixels, h);
  if (whole) {
    out.argb.resize(pixelCount);
  } else {
    out.argb.assign(pixelCount, kWhite);
  }
  if (h.bitsPerPixel == 1) {
    if (!out.oneBit) out.oneBit.emplace();
    if (whole) {
      out.oneBit->index.resize(pixelCount);
    } else {
      out.oneBit->index.assign(pixelCount, 1);
    }
  }
  if (IsRle(h)) {
    DecodeRle(pixels, h, out);
  } else if (h.bitsPerPixel <= 8) {
    DecodeIndexed(pixels, h, out);
  } else if (h.bitsPerPixel == 24) {
    DecodeBgr24(pixels, h, out);
  } else {
    return DecodeBitFields(pixels, h, out);
  }
  return 0;
}

// The pixel data of `h` that the file holds, no more than it can use: seen where it is when
// the file is in memory, else read into `kept`.
std::span<const uint8_t> ReadPixelData(InputFile& file, const Layout& h, std::vector<uint8_t>& kept) {
  const uint64_t pixelCount = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  const uint64_t present = file.Size() > h.pixelOffset ? file.Size() - h.pixelOffset : 0;
  const auto wanted = static_cast<std::size_t>(std::min(present, MostPixelDataSize(h, pixelCount)));
  return wanted == 0 ? std::span<const uint8_t>() : file.BytesAt(h.pixelOffset, wanted, kept);
}

// Rows [first, first + count) of the picture, as a picture of their own read from where they
// lie in the file.
Layout BandOf(const Layout& h, int64_t first, int64_t count) {
  Layout band = h;
  band.height = count;
  const int64_t firstStored = h.topDown ? first : h.height - (first + count);
  band.pixelOffset = h.pixelOffset + static_cast<uint64_t>(firstStored) * RowStride(static_cast<uint64_t>(h.width), h.bitsPerPixel);
  return band;
}

}  // namespace

Bitmap BmpPicture::Decode() const {
  const Layout& h = *layout_;
  const uint64_t width = static_cast<uint64_t>(h.width);
  const uint64_t height = static_cast<uint64_t>(h.height);
  // Both are below 2^32, so the product cannot overflow.
  const uint64_t pixelCount = width * height;
  if (pixelCount > kMaxDecodedPixels) throw ConvertError(messages::kOutOfMemory);
  const uint64_t present = file_.Size() > h.pixelOffset ? file_.Size() - h.pixelOffset : 0;
  if (pixelCount > kFreelyDecodedPixels && present * kShortPixelDataSlack < LeastPixelDataSize(h, pixelCount)) {
    throw ConvertError(messages::kOutOfMemory);
  }
  // At most 128 MiB (2^25 pixels of 32 bits), so the count fits a size_t everywhere.
  std::vector<uint8_t> kept;
  Bitmap out;
  DecodePixels(ReadPixelData(file_, h, kept), h, out);
  return out;
}

void BmpPicture::ForEachBand(int64_t first, int64_t count,
                             const std::function<void(const Bitmap& band, int64_t firstRow)>& band) const {
  const Layout& h = *layout_;
  const uint64_t pixelCount = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  const bool small = pixelCount <= kFreelyDecodedPixels;
  if (IsRle(h) || (small && h.alphaMask != 0)) {
    // A run-length stream is read from its start; a small picture whose alpha channel may be
    // unused (below) in one go.
    band(Decode(), 0);
    return;
  }
  const uint64_t present = file_.Size() > h.pixelOffset ? file_.Size() - h.pixelOffset : 0;
  if (!small && present * kShortPixelDataSlack < LeastPixelDataSize(h, pixelCount)) {
    throw ConvertError(messages::kOutOfMemory);
  }
  // Bands small enough to stay in the processor's first cache while the caller works on them,
  // up to a large picture's limit.
  const uint64_t bandPixels = small ? kCachedBandPixels : kFreelyDecodedPixels;
  const int64_t rowsPerBand = std::max<int64_t>(1, static_cast<int64_t>(bandPixels) / h.width);
  Layout shared = h;
  std::vector<uint8_t> kept;
  Bitmap pixels;  // one buffer for every band
  if (h.alphaMask != 0) {
    // Whether the picture leaves its alpha channel unused is the whole picture's to say, as
    // for Decode: a first pass over every band finds out.
    shared.alphaUnused = false;
    uint32_t seen = 0;
    for (int64_t y = 0; y < h.height; y += rowsPerBand) {
      const Layout part = BandOf(shared, y, std::min(rowsPerBand, h.height - y));
      seen |= DecodePixels(ReadPixelData(file_, part, kept), part, pixels);
    }
    shared.alphaUnused = (seen & kOpaque) == 0;
  }
  for (int64_t y = first; y < first + count; y += rowsPerBand) {
    const Layout part = BandOf(shared, y, std::min(rowsPerBand, first + count - y));
    DecodePixels(ReadPixelData(file_, part, kept), part, pixels);
    band(pixels, y);
  }
}

}  // namespace brindlewick
