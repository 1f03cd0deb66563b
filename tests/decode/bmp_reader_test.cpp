/*
 * Builds BMP files in memory, decodes them and compares the pixels, or the kind and text of the
 * refusal, with values written out by hand. The usual path runs from a filled-in BmpSpec through
 * BuildBmp to file bytes, then through ReadBmp, or a MemoryFile and a BmpPicture, to a Bitmap
 * whose argb holds the top row first. Tests of refusals and of memory use go through Attempt,
 * which turns an exception into an Outcome and notes the largest allocation on the way. The last
 * group reads a public set of BMP files from disk, checks it by pixel hashes, and is skipped where
 * the set is not found. The tests share constant tables and helpers but no changing state, so they
 * can run in any order.
 */
#include "convert/decode/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/common/convert_error.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/corpus_dir.h"
#include "tests/support/bmp_layouts.h"
#include "tests/support/sha256.h"

namespace brindlewick {
namespace {

using test::BmpLayout;
using test::BmpSpec;
using test::BuildBmp;
using test::HeaderKind;
using test::PackRows;
using test::Sha256Hex;
using test::Truncated;

// The bound for a refusal: the reader must turn a file down before it allocates 1 MiB at once,
// however large a picture or colour table the headers claim. The corpus test holds the
// questionable and damaged files that do decode to the same bound.
constexpr size_t kSmallAllocation = size_t{1} << 20;

// --- Outcome of a read: which exception kind, with which text --------------------------------

enum class Kind { kDecoded, kInvalid, kUnsupported, kPlainConvertError };

// Lets a failed comparison of two kinds print their names in place of raw bytes or numbers.
std::ostream& operator<<(std::ostream& os, Kind k) {
  switch (k) {
    case Kind::kDecoded: return os << "decoded";
    case Kind::kInvalid: return os << "InvalidBitmapError";
    case Kind::kUnsupported: return os << "UnsupportedBitmapError";
    case Kind::kPlainConvertError: return os << "ConvertError";
  }
  // Reached for a value outside the four enumerators; without it such a value would run off the
  // end of a function that must return a stream.
  return os;
}

// The defaults describe success: decoded, with no message. A caller that expects success can
// therefore print the message beside the kind and learn why a read failed.
struct Outcome {
  Kind kind = Kind::kDecoded;
  std::string message;
  size_t largestAllocation = 0;
};

// Runs f with the allocations watched. Exceptions other than ConvertError escape to the
// test, which then fails.
Outcome Attempt(const std::function<void()>& f) {
  Outcome o;
  // The watch starts after the Outcome exists and just before f runs. Whatever f does counts
  // towards the largest allocation, including the building of a file if that happens inside f.
  test::AllocationWatch watch;
  try {
    // Handlers are tried in the order written, so the two specific kinds stand before
    // ConvertError. With ConvertError first, it would take any error derived from it, and the
    // specific kinds would be reported as plain.
    f();
  } catch (const InvalidBitmapError& e) {
    o = {Kind::kInvalid, e.what()};
  } catch (const UnsupportedBitmapError& e) {
    o = {Kind::kUnsupported, e.what()};
  } catch (const ConvertError& e) {
    o = {Kind::kPlainConvertError, e.what()};
  }
  // Must come after the handlers: each of them assigns a whole new Outcome from two values, which
  // puts largestAllocation back to 0. Read before the try block ended, the figure would be lost on
  // exactly the refusals whose memory use is tested.
  o.largestAllocation = watch.Largest();
  return o;
}

// The file is built by the caller, outside the watch, so the figure covers the reading alone. The
// decoded picture is dropped; a test that needs the pixels calls ReadBmp itself inside Attempt.
Outcome AttemptRead(const std::vector<uint8_t>& file) {
  return Attempt([&] { ReadBmp(file); });
}

// Turns a 0xRRGGBB colour into the decoder's ARGB form with full alpha: 0x102030 becomes
// 0xFF102030.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000 | rgb; }

// --- One picture in every storage format ----------------------------------------------------

constexpr uint32_t kColours[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                  0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
constexpr int kPicWidth = 5;  // odd, so every depth has row padding
constexpr int kPicHeight = 4;
// Colour numbers, top row first; not symmetric either way, even taken mod 2.
constexpr uint8_t kPattern[kPicHeight][kPicWidth] = {
    {0, 1, 2, 3, 4}, {5, 6, 7, 0, 1}, {2, 2, 5, 7, 3}, {6, 4, 1, 1, 0}};

// Encoded runs only; the escape codes have their own tests below.
// How many of kColours a picture of layout `c` uses.
int LayoutColours(const BmpLayout& c) { return c.bpp <= 2 ? 2 : 8; }

// Writes pairs of a count and a value, bottom row first. With rle4 a run covers at most two
// pixels, so its two nibbles can differ: the pattern's bottom row 6 4 1 1 0 becomes 02 64, 02 11,
// 01 00. With rle8 the same row becomes 01 06, 01 04, 02 01, 01 00.
std::vector<uint8_t> RleRows(int width, int height, bool rle4, const std::function<uint8_t(int, int)>& index) {
  std::vector<uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width;) {
      if (rle4) {
        const int n = std::min(2, width - x);
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(index(x, y) << 4 | (n == 2 ? index(x + 1, y) : 0)));
        x += n;
      } else {
        // Lengthens the run while the colour number stays the same, and checks the width first so
        // that index is not asked for a pixel past the row. The count is stored in one byte, so
        // width must not exceed 255; the pictures built here are 5 and 7 wide.
        int n = 1;
        while (x + n < width && index(x + n, y) == index(x, y)) ++n;
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(index(x, y));
        x += n;
      }
    }
    // A zero count starts an escape: 0 0 ends the row. It follows the last row too, just before
    // the 0 1 that ends the bitmap.
    out.push_back(0), out.push_back(0);
  }
  out.push_back(0), out.push_back(1);
  return out;
}

// A picture of colour numbers `number(x, y)` stored as layout `c` describes.
std::vector<uint8_t> LayoutPicture(const BmpLayout& c, int width, int height, const std::function<uint8_t(int, int)>& number) {
  BmpSpec s;
  s.kind = c.kind;
  s.width = width;
  // A negative height marks rows stored top first. The same flag goes to PackRows below so that
  // header and bytes agree. RleRows has no such flag and writes the bottom row first, which suits
  // the format, as top-down RLE is refused.
  s.height = c.topDown ? -height : height;
  s.bitsPerPixel = c.bpp;
  s.compression = c.compression;
  s.redMask = c.r, s.greenMask = c.g, s.blueMask = c.b, s.alphaMask = c.a;
  // Up to 8 bits a pixel, the stored values are indices into a table of just as many colours as
  // LayoutColours gives, so number must return less than that: 0 or 1 for the smallest depths, 0
  // to 7 for the others.
  if (c.bpp <= 8) {
    s.palette.assign(kColours, kColours + LayoutColours(c));
    if (c.compression == 1 || c.compression == 2) {
      s.pixels = RleRows(width, height, c.compression == 2, number);
    } else {
      s.pixels = PackRows(width, height, c.bpp, c.topDown, number);
    }
  } else {
    // Compression 3 and 6 take the channel masks from the layout. The other layouts of more than 8
    // bits use the format's fixed channels: five bits each for 16-bit pixels, eight bits each for
    // 24 and 32. Alpha bits are set just in the masked case.
    const bool masked = c.compression == 3 || c.compression == 6;
    uint32_t r = c.r, g = c.g, b = c.b, a = masked ? c.a : 0;
    if (!masked) {
      r = c.bpp == 16 ? 0x7C00 : 0xFF0000, g = c.bpp == 16 ? 0x03E0 : 0xFF00, b = c.bpp == 16 ? 0x1F : 0xFF;
    }
    // Every channel in kColours is 0 or 0xFF, so a stored channel is either no bits or the whole
    // mask, and its decoded value is exact at any channel width. Yellow, 0xFFFF00, in the fixed
    // 16-bit form is 0x7C00 | 0x03E0 = 0x7FE0. A layout with alpha gets its full alpha mask, which
    // makes the pixels opaque.
    s.pixels = PackRows(width, height, c.bpp, c.topDown, [&](int x, int y) {
      const uint32_t rgb = kColours[number(x, y)];
      if (c.bpp == 24) return rgb;
      return ((rgb & 0xFF0000) ? r : 0) | ((rgb & 0xFF00) ? g : 0) | ((rgb & 0xFF) ? b : 0) | a;
    });
  }
  return BuildBmp(s);
}

// Adds nothing to the parameterised fixture; it ties the two tests below to BmpLayout, so both run
// for each entry of kBmpLayouts.
class BmpFormats : public ::testing::TestWithParam<BmpLayout> {};

TEST_P(BmpFormats, DecodeTheSamePicture) {
  const BmpLayout& c = GetParam();
  const int colours = LayoutColours(c);
  // The remainder keeps the pattern inside the table. With two colours the top row 0 1 2 3 4
  // becomes 0 1 0 1 0; with eight it stays as it is.
  auto number = [&](int x, int y) -> uint8_t { return kPattern[y][x] % colours; };
  const std::vector<uint8_t> file = LayoutPicture(c, kPicWidth, kPicHeight, number);

  MemoryFile input(file);
  const BmpPicture picture(input);
  // Size and depth are asked for before Decode, so they have to come from the headers alone. The
  // height is expected positive even where the layout stores a negative one for top-down rows.
  EXPECT_EQ(picture.width(), kPicWidth);
  EXPECT_EQ(picture.height(), kPicHeight);
  EXPECT_EQ(picture.bitsPerPixel(), c.bpp);
  const Bitmap bmp = picture.Decode();
  EXPECT_EQ(bmp.width, kPicWidth);
  EXPECT_EQ(bmp.height, kPicHeight);

  std::vector<uint32_t> expected;
  std::vector<uint8_t> expectedIndex;
  for (int y = 0; y < kPicHeight; ++y) {
    for (int x = 0; x < kPicWidth; ++x) {
      expected.push_back(Opaque(kColours[number(x, y)]));
      expectedIndex.push_back(number(x, y));
    }
  }
  EXPECT_EQ(bmp.argb, expected);
  // The indices are kept for 1-bit pictures and for no other depth. A decoder that also filled
  // oneBit for a 4-bit or 8-bit picture would fail here.
  ASSERT_EQ(bmp.oneBit.has_value(), c.bpp == 1);
  if (bmp.oneBit) {
    EXPECT_EQ(bmp.oneBit->index, expectedIndex);
  }
}

// Read in bands, a picture gives Decode's pixels, whole or cut short inside a band: a small
// picture in bands that stay in the first cache, several of them.
TEST_P(BmpFormats, BandsStitchedTogetherAreTheDecodedPicture) {
  const BmpLayout& c = GetParam();
  constexpr int kWidth = 7, kHeight = 1300;  // 4 pixels and 3 at a row's end; over 4096 pixels
  const int colours = LayoutColours(c);
  const std::vector<uint8_t> whole =
      LayoutPicture(c, kWidth, kHeight, [&](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) % colours); });
  // Runs once on the full file and once on its first two thirds. In the short file the rows stored
  // last have no data, and the bands must fill them just as Decode does.
  for (const std::size_t size : {whole.size(), whole.size() * 2 / 3}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> file = Truncated(whole, size);
    MemoryFile input(file);
    const BmpPicture picture(input);
    const Bitmap decoded = picture.Decode();
    Bitmap stitched;
    int bands = 0;
    picture.ForEachBand(0, kHeight, [&](const Bitmap& band, int64_t firstRow) {
      // Seven pixels make a row, so the pixels gathered so far divided by 7 give the row that must
      // come next. This pins down the order: bands run from the top without gaps or overlaps,
      // whatever order the file stores its rows in.
      EXPECT_EQ(firstRow, stitched.argb.size() / kWidth);
      EXPECT_EQ(band.width, kWidth);
      stitched.argb.insert(stitched.argb.end(), band.argb.begin(), band.argb.end());
      if (band.oneBit) {
        // Created with the first band that carries indices, so that a picture of another depth
        // leaves the stitched one without any, and the has_value comparison below can tell the two
        // apart.
        if (!stitched.oneBit) stitched.oneBit.emplace();
        stitched.oneBit->index.insert(stitched.oneBit->index.end(), band.oneBit->index.begin(), band.oneBit->index.end());
      }
      ++bands;
    });
    EXPECT_EQ(stitched.argb, decoded.argb);
    EXPECT_EQ(stitched.oneBit.has_value(), decoded.oneBit.has_value());
    if (decoded.oneBit && stitched.oneBit) {
      EXPECT_EQ(stitched.oneBit->index, decoded.oneBit->index);
    }
    // Run-length pictures and those with an alpha mask are let off the count of bands, since they
    // may arrive in one piece. Their pixels are still compared above.
    const bool comesWhole = c.compression == 1 || c.compression == 2 || c.a != 0;
    if (!comesWhole) {
      // At least three bands must have come, so the picture had joins between bands to get wrong.
      // A single band holding everything would match Decode and prove nothing about stitching.
      EXPECT_GT(bands, 2);
    }
  }
}

// The layout's name becomes part of the test's name. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, which limits what a new layout can be called.
INSTANTIATE_TEST_SUITE_P(AllLayouts, BmpFormats, ::testing::ValuesIn(test::kBmpLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- RLE escape codes -----------------------------------------------------------------------

struct RleCase {
  // Goes into the test's name, so it has to be unique and free of spaces.
  const char* name;
  uint16_t bpp;
  int width, height;
  std::vector<uint8_t> stream;
  std::vector<std::string> expected;  // top row first; '.' is a pixel left white, a digit an index
};

// Gives index 0 the grey 0x101010 and index 9 the grey 0xA0A0A0. None of the ten is white or
// black, so a pixel left unset, or one looked up past the table, cannot pass for a colour the
// stream asked for.
uint32_t RleColour(int index) { return Opaque(0x101010u * static_cast<uint32_t>(index + 1)); }

class BmpRle : public ::testing::TestWithParam<RleCase> {};

TEST_P(BmpRle, DecodesEscapesAndClipsOverruns) {
  const RleCase& c = GetParam();
  BmpSpec s;
  s.width = c.width;
  s.height = c.height;
  s.bitsPerPixel = c.bpp;
  s.compression = c.bpp == 8 ? 1 : 2;
  // Ten entries, so that a single digit in the expected rows can name any of them. The alpha that
  // RleColour adds is taken off again because the palette holds plain 0xRRGGBB values.
  for (int i = 0; i < 10; ++i) s.palette.push_back(RleColour(i) & 0xFFFFFF);
  s.pixels = c.stream;

  const Bitmap bmp = ReadBmp(BuildBmp(s));
  std::vector<uint32_t> expected;
  for (const std::string& row : c.expected) {
    for (char ch : row) expected.push_back(ch == '.' ? 0xFFFFFFFF : RleColour(ch - '0'));
  }
  EXPECT_EQ(bmp.argb, expected);
}

// The stream begins with the bottom row, which is the last string of expected. In the delta case a
// run leaves the position at column 1; the delta of 2 and 1 moves it to column 3 of the row above,
// where two pixels are set. The next delta, 0 and 1, keeps column 5 and goes up again, so the 3
// lands at the end of the top row.
const RleCase kRleCases[] = {
    {"rle8_runs_odd_literal_early_end_of_line_and_bitmap", 8, 6, 3,
     {2, 1, 0, 3, 2, 3, 2, 0,  // "11" + literal "232" padded to a word
      0, 0,                    // end of line: the 6th pixel stays white
      0, 4, 0, 1, 2, 3,        // literal "0123"
      0, 1},                   // end of bitmap: the rest stays white
     {"......", "0123..", "11232."}},
    {"rle8_delta_skips_pixels", 8, 6, 3,
     {1, 1, 0, 2, 2, 1,  // "1", then 2 right and 1 up
      2, 2, 0, 2, 0, 1,  // "22", then 1 up
      1, 3, 0, 1},
     {".....3", "...22.", "1....."}},
    {"rle8_overruns_are_clipped_not_wrapped", 8, 4, 2,
     {9, 1,                    // a run longer than the row
      1, 2,                    // past the row end: dropped, must not wrap to the next row
      0, 0,
      2, 3, 0, 3, 2, 2, 2, 0,  // a literal that crosses the row end, stream stays in step
      0, 2, 200, 0, 1, 1,      // a delta far past the row end
      0, 2, 0, 5,              // a delta above the picture ends it
      3, 3},
     {"3322", "1111"}},
    {"rle8_stream_ends_inside_a_literal", 8, 6, 2, {2, 1, 0, 5, 1, 2}, {"......", "1112.."}},
    {"rle8_stream_ends_inside_a_delta", 8, 4, 1, {2, 1, 0, 2, 1}, {"11.."}},
    {"rle4_alternating_runs_delta_and_odd_literals", 4, 7, 2,
     {3, 0x12,                    // "121": a run alternates its two nibbles
      0, 2, 2, 0, 2, 0x44,        // 2 right, "44"
      0, 0,
      0, 3, 0x30, 0x10,           // 3 pixels in 2 bytes: already a whole word
      0, 5, 0x12, 0x34, 0x50, 0,  // 5 pixels in 3 bytes plus a pad byte; the 5th is clipped
      2, 0x66,                    // past the row end: dropped
      0, 1},
     {"3011234", "121..44"}},
};

INSTANTIATE_TEST_SUITE_P(Streams, BmpRle, ::testing::ValuesIn(kRleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Short pixel data and pixel offsets ------------------------------------------------------

TEST(BmpPixelData, MissingPixelsAreOpaqueWhite) {
  // Multiplies one colour by 1 to 12, so the twelve pixels all differ and a shifted row or pixel
  // shows. The largest product, 0xC18240, still fits in 24 bits.
  auto colour = [](int x, int y) { return 0x102030u * static_cast<uint32_t>(1 + x + 4 * y); };
  {
    SCOPED_TRACE("24-bit, cut inside the middle row's third pixel");
    BmpSpec s;
    s.width = 4;
    s.height = 3;
    s.pixels = PackRows(4, 3, 24, false, colour);
    // Seven bytes are two pixels of three bytes and one byte over. That single byte is not turned
    // into part of a colour: the whole third pixel is expected white.
    s.pixels.resize(12 + 7);  // bottom row (stride 12), then 2 whole pixels and 1 byte
    const Bitmap bmp = ReadBmp(BuildBmp(s));
    const uint32_t w = 0xFFFFFFFF;
    const std::vector<uint32_t> expected = {
        w, w, w, w,
        Opaque(colour(0, 1)), Opaque(colour(1, 1)), w, w,
        Opaque(colour(0, 2)), Opaque(colour(1, 2)), Opaque(colour(2, 2)), Opaque(colour(3, 2))};
    EXPECT_EQ(bmp.argb, expected);
  }
  {
    SCOPED_TRACE("1-bit: missing pixels are index 1 and white, whatever colour 1 is");
    BmpSpec s;
    s.width = 10;
    s.height = 2;
    s.bitsPerPixel = 1;
    s.palette = {0x000000, 0xFF0000};
    // The highest bit is the leftmost pixel, so 0x0F gives four pixels of index 0 and four of
    // index 1. The last two pixels of the row and the whole top row have no data.
    s.pixels = {0x0F};  // the bottom row's first 8 pixels only
    const Bitmap bmp = ReadBmp(BuildBmp(s));
    const uint32_t w = 0xFFFFFFFF, k = Opaque(0), r = Opaque(0xFF0000);
    EXPECT_EQ(bmp.argb, (std::vector<uint32_t>{w, w, w, w, w, w, w, w, w, w,
                                               k, k, k, k, r, r, r, r, w, w}));
    ASSERT_TRUE(bmp.oneBit);
    // Index and colour part ways for pixels without data: they get index 1 although entry 1 is red
    // and their argb is white. Working the indices out from the colours afterwards could not give
    // this result.
    EXPECT_EQ(bmp.oneBit->index, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                               0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  }
}

TEST(BmpPixelData, PixelOffsetIsHonouredUnlessItPointsIntoTheHeaders) {
  BmpSpec base;
  base.width = 3;
  base.height = 1;
  base.bitsPerPixel = 8;
  base.coloursUsed = 3;
  base.palette = {0xFF0000, 0x00FF00, 0x0000FF};
  // The indices 2 1 0 give blue, green and red, the reverse of the table, and the fourth byte pads
  // the row to a multiple of four.
  base.pixels = {2, 1, 0, 0};
  // The offset is measured from a built file, by taking the pixel bytes off the end, so it holds
  // without repeating the sizes of the headers and the table. It relies on the pixels being the
  // last thing in the file.
  const int64_t normal = static_cast<int64_t>(BuildBmp(base).size() - base.pixels.size());
  const std::vector<uint32_t> picture = {Opaque(0x0000FF), Opaque(0x00FF00), Opaque(0xFF0000)};

  struct Case {
    const char* name;
    int64_t offset;
    size_t gap;  // junk bytes stored between the colour table and the pixels
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"as stored", normal, 0, picture},
      {"zero: the pixels follow the colour table", 0, 0, picture},
      {"into the info header: the pixels follow the colour table", 20, 0, picture},
      {"past a gap: the gap is skipped", normal + 7, 7, picture},
      {"past the end of the file: no pixels", 100000, 0, std::vector<uint32_t>(3, 0xFFFFFFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec s = base;
    s.pixelOffsetOverride = c.offset;
    // The filler is 0xEE, index 238 in a table of three. If the gap were read as pixels they would
    // come out black, a colour the expected picture does not contain.
    s.pixels.insert(s.pixels.begin(), c.gap, 0xEE);
    EXPECT_EQ(ReadBmp(BuildBmp(s)).argb, c.expected);
  }
}

// --- Colour table ------------------------------------------------------------------------------

TEST(BmpColourTable, IndicesPastTheTableAreOpaqueBlack) {
  BmpSpec s;
  s.width = 3;
  s.bitsPerPixel = 8;
  s.coloursUsed = 2;
  s.palette = {0x112233, 0x445566};
  // Index 7 has no entry in a table of two. It must neither fail the read nor pick up whatever
  // bytes follow the table.
  s.pixels = {1, 7, 0, 0};
  EXPECT_EQ(ReadBmp(BuildBmp(s)).argb,
            (std::vector<uint32_t>{Opaque(0x445566), Opaque(0), Opaque(0x112233)}));
}

TEST(BmpColourTable, OneBitKeepsIndicesWhateverTheEntries) {
  struct Case {
    const char* name;
    HeaderKind kind;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> argb;
  };
  const Case cases[] = {
      {"info header, reserved byte kept", HeaderKind::kInfo40, {0x102030, 0x405060},
       {Opaque(0x102030), Opaque(0x405060), Opaque(0x405060), Opaque(0x102030)}},
      {"core header, 3-byte entries", HeaderKind::kCore12, {0x102030, 0x405060},
       {Opaque(0x102030), Opaque(0x405060), Opaque(0x405060), Opaque(0x102030)}},
      {"one-entry table: entry 1 is zero, index 1 is black", HeaderKind::kInfo40, {0x102030},
       {Opaque(0x102030), Opaque(0), Opaque(0), Opaque(0x102030)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec s;
    s.kind = c.kind;
    s.width = 4;
    s.bitsPerPixel = 1;
    s.palette = c.palette;
    s.pixels = {0x60, 0, 0, 0};  // 0 1 1 0
    std::vector<uint8_t> file = BuildBmp(s);
    // Byte 7 of the colour table is the fourth, reserved byte of entry 1. Setting it to 0x7F
    // checks that it does not reach the alpha, since the expected colour is still opaque. The
    // other two cases have no such byte: core entries are three bytes long, and the last table
    // ends after entry 0.
    if (c.kind == HeaderKind::kInfo40 && c.palette.size() == 2) file[14 + 40 + 7] = 0x7F;
    const Bitmap bmp = ReadBmp(file);
    ASSERT_TRUE(bmp.oneBit);
    EXPECT_EQ(bmp.oneBit->index, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(bmp.argb, c.argb);
  }
}

TEST(BmpColourTable, ImpliedSizeStopsAtThePixelOffset) {
  // A core header has no colour count: 2^8 entries are implied, but only 3 are stored.
  BmpSpec s;
  s.kind = HeaderKind::kCore12;
  s.width = 3;
  s.bitsPerPixel = 8;
  s.palette = {0xFF0000, 0x00FF00, 0x0000FF};
  s.pixels = {2, 0, 1, 0};
  // A full table of 256 three-byte entries would take 768 bytes, while this file holds 9 bytes of
  // entries and 4 of pixels. A reader that insisted on the implied size would run past the end and
  // refuse the file.
  const std::vector<uint8_t> file = BuildBmp(s);
  EXPECT_EQ(ReadBmp(file).argb,
            (std::vector<uint32_t>{Opaque(0x0000FF), Opaque(0xFF0000), Opaque(0x00FF00)}));
}

TEST(BmpColourTable, EntriesBeyondTheDepthAreReadOver) {
  BmpSpec s;
  s.width = 2;
  s.bitsPerPixel = 1;
  s.coloursUsed = 4;
  s.palette = {0x111111, 0x222222, 0x333333, 0x444444};
  s.pixels = {0x40, 0, 0, 0};
  s.pixelOffsetOverride = 0;  // the pixels must then be found after all 4 entries
  // Taking the pixels after just the two entries a 1-bit picture can use would read 0x33 from the
  // third entry. Its top two bits are 0 0, so both pixels would come out 0x111111, whereas the
  // real byte 0x40 gives 0 and 1.
  const std::vector<uint8_t> file = BuildBmp(s);
  EXPECT_EQ(ReadBmp(file).argb, (std::vector<uint32_t>{Opaque(0x111111), Opaque(0x222222)}));
}

TEST(BmpColourTable, CountAbove8BitsIsNeverRead) {
  BmpSpec s;
  s.width = 1;
  s.coloursUsed = 0xFFFFFFFF;
  s.pixels = {0x33, 0x22, 0x11, 0};
  // Attempt is used so that a refusal is reported with its text. Four bytes for each of the
  // claimed entries would be almost 16 GiB, so a reader that tried to read or store them could not
  // succeed.
  const Outcome o = Attempt([&] {
    const Bitmap bmp = ReadBmp(BuildBmp(s));
    EXPECT_EQ(bmp.argb, std::vector<uint32_t>{Opaque(0x112233)});
  });
  EXPECT_EQ(o.kind, Kind::kDecoded) << o.message;
}

// --- Channels and alpha ------------------------------------------------------------------------

std::vector<uint8_t> Pack32(const std::vector<uint32_t>& v) {
  return PackRows(static_cast<int>(v.size()), 1, 32, false, [&](int x, int) { return v[x]; });
}
std::vector<uint8_t> Pack16(const std::vector<uint32_t>& v) {
  return PackRows(static_cast<int>(v.size()), 1, 16, false, [&](int x, int) { return v[x]; });
}

// A channel of n bits is scaled as value * 255 / (2^n - 1), rounded to the nearest. For mask 0x38,
// three bits, 2 * 255 / 7 = 72.86 gives 73; for 0xF800, 16 * 255 / 31 = 131.6 gives 132. With the
// 32-bit mask the product no longer fits in 32 bits, so that case also catches arithmetic that is
// too narrow.
TEST(BmpChannels, ScaleToEightBitsWithRounding) {
  struct Case {
    uint32_t mask, value, expected;
  };
  const Case cases[] = {
      {0x1, 1, 255},        {0x6, 1, 85},           {0x6, 2, 170},
      {0x38, 2, 73},        {0x38, 7, 255},         {0xF800, 3, 25},
      {0xF800, 16, 132},    {0xF800, 31, 255},      {0x3F, 32, 130},
      {0xFF00, 0x80, 0x80}, {0x3FF, 512, 128},      {0x3FF00000, 1023, 255},
      {0x01FFFF80, 0x20000, 128}, {0x01FFFF80, 0x3FFFF, 255},
      {0xFFFFFFFF, 0x80000000, 128}, {0xFFFFFFFF, 0xFFFFFFFF, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "mask 0x" << c.mask << " value 0x" << c.value);
    BmpSpec s;
    s.kind = HeaderKind::kV4;
    s.width = 1;
    s.bitsPerPixel = 32;
    s.compression = 3;
    s.redMask = c.mask;  // green and blue masks 0: those channels are 0
    // The number of zero bits below the mask is the shift that moves the value into place. For
    // 0xF800 it is 11, so the value 3 is stored as 0x1800.
    s.pixels = Pack32({c.value << std::countr_zero(c.mask)});
    EXPECT_EQ(ReadBmp(BuildBmp(s)).argb, std::vector<uint32_t>{Opaque(c.expected << 16)});
  }
}

// Large 16-bit pictures decode through a table of all 65536 values, small ones pixel by pixel;
// both must agree, whatever the masks.
TEST(BmpChannels, SixteenBitTableAndDirectDecodingAgree) {
  const int width = 300, height = 300;  // 90,000 pixels: past the table's 65,536 entries
  auto value = [](int x, int y) { return static_cast<uint32_t>((x * 131 + y * 7919) & 0xFFFF); };
  for (const auto& [r, g, b, a] : {std::array<uint32_t, 4>{0xF800, 0x07E0, 0x001F, 0},
                                   std::array<uint32_t, 4>{0x0F00, 0x00F0, 0x000F, 0xF000}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "red mask 0x" << r);
    BmpSpec s;
    s.kind = HeaderKind::kV5;
    s.bitsPerPixel = 16;
    s.compression = 3;
    s.redMask = r, s.greenMask = g, s.blueMask = b, s.alphaMask = a;
    s.width = width;
    s.height = -height;
    s.pixels = PackRows(width, height, 16, true, value);
    const Bitmap whole = ReadBmp(BuildBmp(s));
    // From here on the spec describes a single row of 300 pixels, small enough for the direct way.
    // The header kind and the masks stay as they were, so the two decodings differ in nothing but
    // the picture's size.
    s.height = -1;
    // Steps through nine rows, 0 to 296. Along a row the values span more than 39,000, so with the
    // second set of masks some pixel has a nonzero alpha. This matters because a row whose alpha
    // was zero throughout would be made opaque and differ from the large picture.
    for (int y = 0; y < height; y += 37) {
      s.pixels = PackRows(width, 1, 16, true, [&](int x, int) { return value(x, y); });
      const Bitmap row = ReadBmp(BuildBmp(s));
      ASSERT_TRUE(std::equal(row.argb.begin(), row.argb.end(), whole.argb.begin() + y * width)) << "row " << y;
    }
  }
}

// Whether alpha counts is settled for the picture as a whole. In the first case a pixel of alpha 0
// stays transparent because others have some; in the second all are 0 and all become opaque. In
// the third the masks are in reverse byte order, so 0x66554440 gives alpha 0x40, red 0x44, green
// 0x55 and blue 0x66, that is 0x40445566.
TEST(BmpChannels, AlphaOnlyFromAnAlphaMaskAndNeverAllZero) {
  struct Case {
    const char* name;
    HeaderKind kind;
    uint16_t bpp;
    uint32_t compression;
    std::array<uint32_t, 4> masks;
    std::vector<uint32_t> stored, expected;
  };
  const std::array<uint32_t, 4> kArgb = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  const Case cases[] = {
      {"v5 alpha mask: each pixel's alpha", HeaderKind::kV5, 32, 3, kArgb,
       {0x00112233, 0x80445566, 0xFF778899}, {0x00112233, 0x80445566, 0xFF778899}},
      {"alpha zero everywhere: opaque", HeaderKind::kV5, 32, 3, kArgb,
       {0x00112233, 0x00445566, 0x00000000}, {0xFF112233, 0xFF445566, 0xFF000000}},
      {"alpha bit fields after a 40-byte header", HeaderKind::kInfo40, 32, 6,
       {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, {0x33221100, 0x66554440}, {0x00112233, 0x40445566}},
      {"56-byte header holds an alpha mask", HeaderKind::kV3, 32, 3, kArgb,
       {0x00112233, 0x40445566}, {0x00112233, 0x40445566}},
      {"16-bit 1-bit alpha", HeaderKind::kV5, 16, 3, {0x7C00, 0x3E0, 0x1F, 0x8000},
       {0x7FFF, 0xFC00}, {0x00FFFFFF, 0xFFFF0000}},
      {"bit fields after a 40-byte header carry no alpha", HeaderKind::kInfo40, 32, 3, kArgb,
       {0x80112233, 0x01445566}, {0xFF112233, 0xFF445566}},
      {"32-bit default: the top byte is not alpha", HeaderKind::kInfo40, 32, 0, {},
       {0x80112233, 0x00445566}, {0xFF112233, 0xFF445566}},
      {"v5 alpha mask counts without bit fields", HeaderKind::kV5, 32, 0, kArgb,
       {0x80112233, 0x00445566}, {0x80112233, 0x00445566}},
      {"v5 alpha mask over a colour channel is ignored", HeaderKind::kV5, 32, 0, {0, 0, 0, 0x00FF0000},
       {0x80112233, 0x00445566}, {0xFF112233, 0xFF445566}},
      {"16-bit default: the top bit is not alpha", HeaderKind::kInfo40, 16, 0, {},
       {0xFFFF, 0x801F, 0x0000}, {0xFFFFFFFF, 0xFF0000FF, 0xFF000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec s;
    s.kind = c.kind;
    s.width = static_cast<int32_t>(c.stored.size());
    s.bitsPerPixel = c.bpp;
    s.compression = c.compression;
    s.redMask = c.masks[0], s.greenMask = c.masks[1], s.blueMask = c.masks[2], s.alphaMask = c.masks[3];
    s.pixels = c.bpp == 32 ? Pack32(c.stored) : Pack16(c.stored);
    EXPECT_EQ(ReadBmp(BuildBmp(s)).argb, c.expected);
  }
}

// --- Refusals ----------------------------------------------------------------------------------

struct ErrorCase {
  // Becomes the test's name, under the same limits as in the other tables.
  const char* name;
  // A function rather than the bytes, so a file is built when its test runs and not while the
  // table is set up at program start.
  std::function<std::vector<uint8_t>()> file;
  Kind kind;
  const char* message;
};

// The valid picture that most refusals start from, so that what is refused is the edit and not the
// base. A row of two pixels is padded to four bytes, hence 4 * height bytes, all of index 1; this
// holds for widths up to 4.
BmpSpec Pal8(int width = 2, int height = 2) {
  BmpSpec s;
  s.width = width;
  s.height = height;
  s.bitsPerPixel = 8;
  s.palette = {0x000000, 0xFFFFFF};
  s.coloursUsed = 2;
  s.pixels.assign(4 * static_cast<size_t>(height), 1);
  return s;
}

template <typename Edit>
std::function<std::vector<uint8_t>()> Pal8With(Edit edit) {
  // Keeps its own copy of edit, because the returned function is called long after Pal8With has
  // ended. A fresh Pal8 is edited on each call, so no case can affect another.
  return [edit] {
    BmpSpec s = Pal8();
    edit(s);
    return BuildBmp(s);
  };
}

// One pixel with its channel masks given. After a 40-byte header, compression 3 is followed by
// three masks of 4 bytes and compression 6 by four. The cut at 8 bytes therefore falls after the
// second of three masks, and the cut at 14 bytes inside the fourth.
BmpSpec Rgb32BitFields(HeaderKind kind, uint32_t compression) {
  BmpSpec s;
  s.kind = kind;
  s.width = 1;
  s.bitsPerPixel = 32;
  s.compression = compression;
  s.redMask = 0xFF0000, s.greenMask = 0xFF00, s.blueMask = 0xFF, s.alphaMask = 0xFF000000;
  s.pixels = Pack32({0});
  return s;
}

// Invalid and unsupported files share this one text, so the message alone cannot tell them apart.
// That is why the tests compare the kind as well.
const char* const kNotValid = messages::kBitmapNotValid;
const char* const kReadError = messages::kStreamReadError;

class BmpErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BmpErrors, RefuseWithTheExactKindAndText) {
  const ErrorCase& c = GetParam();
  // Built before the watched read, so that the builder's own allocations do not count against the
  // limit below.
  const std::vector<uint8_t> file = c.file();
  const Outcome o = AttemptRead(file);
  EXPECT_EQ(o.kind, c.kind);
  EXPECT_EQ(o.message, c.message);
  EXPECT_LT(o.largestAllocation, kSmallAllocation);
}

// The kinds follow a pattern: a file that ends too early is a plain read error, a value that
// breaks the format is invalid, and a feature the reader does not take is unsupported. An empty
// file is the exception, being invalid and not a read error. Height INT32_MIN is refused because
// its positive counterpart does not fit in 32 bits.
const ErrorCase kErrorCases[] = {
    {"empty_file", [] { return std::vector<uint8_t>{}; }, Kind::kInvalid, kNotValid},
    {"ends_inside_the_file_header", [] { return Truncated(BuildBmp(Pal8()), 13); }, Kind::kPlainConvertError, kReadError},
    {"not_BM", [] { auto f = BuildBmp(Pal8()); f[1] = 'A'; return f; }, Kind::kInvalid, kNotValid},
    {"ends_inside_the_header_size", [] { return Truncated(BuildBmp(Pal8()), 16); }, Kind::kPlainConvertError, kReadError},
    {"ends_inside_the_info_header", [] { return Truncated(BuildBmp(Pal8()), 14 + 30); }, Kind::kPlainConvertError, kReadError},
    {"ends_inside_a_v5_header", [] { BmpSpec s = Pal8(); s.kind = HeaderKind::kV5; return Truncated(BuildBmp(s), 14 + 100); },
     Kind::kPlainConvertError, kReadError},
    {"header_size_16", [] { auto f = BuildBmp(Pal8()); f[14] = 16; return f; }, Kind::kUnsupported, kNotValid},
    {"header_size_0", [] { auto f = BuildBmp(Pal8()); f[14] = 0; return f; }, Kind::kUnsupported, kNotValid},
    {"ends_inside_the_masks", [] { return Truncated(BuildBmp(Rgb32BitFields(HeaderKind::kInfo40, 3)), 14 + 40 + 8); },
     Kind::kPlainConvertError, kReadError},
    {"ends_inside_the_alpha_mask", [] { return Truncated(BuildBmp(Rgb32BitFields(HeaderKind::kInfo40, 6)), 14 + 40 + 14); },
     Kind::kPlainConvertError, kReadError},
    {"ends_inside_the_implied_colour_table",
     [] {
       // A count of 0 with 8-bit pixels implies 256 entries of four bytes, 1024 in all. The file
       // stops 500 bytes into them, which is a read error and not a shorter table.
       BmpSpec s = Pal8();
       s.coloursUsed = 0;
       s.palette.assign(256, 0x808080);
       return Truncated(BuildBmp(s), 14 + 40 + 500);
     },
     Kind::kPlainConvertError, kReadError},
    {"colour_count_305402420", Pal8With([](BmpSpec& s) { s.coloursUsed = 305402420; s.palette.assign(252, 0); }),
     Kind::kPlainConvertError, kReadError},
    {"colour_count_2_pow_31", Pal8With([](BmpSpec& s) { s.coloursUsed = 0x80000000u; }), Kind::kPlainConvertError, kReadError},
    {"planes_0", Pal8With([](BmpSpec& s) { s.planes = 0; }), Kind::kInvalid, kNotValid},
    {"planes_2", Pal8With([](BmpSpec& s) { s.planes = 2; }), Kind::kInvalid, kNotValid},
    {"bpp_2", Pal8With([](BmpSpec& s) { s.bitsPerPixel = 2; }), Kind::kUnsupported, kNotValid},
    {"bpp_0_embedded_stream", Pal8With([](BmpSpec& s) { s.bitsPerPixel = 0; s.compression = 5; }), Kind::kUnsupported, kNotValid},
    {"jpeg_compression", Pal8With([](BmpSpec& s) { s.bitsPerPixel = 24; s.compression = 4; }), Kind::kUnsupported, kNotValid},
    {"rle8_with_24_bpp", Pal8With([](BmpSpec& s) { s.bitsPerPixel = 24; s.compression = 1; }), Kind::kInvalid, kNotValid},
    {"rle4_with_8_bpp", Pal8With([](BmpSpec& s) { s.compression = 2; }), Kind::kInvalid, kNotValid},
    {"bit_fields_with_8_bpp", Pal8With([](BmpSpec& s) { s.compression = 3; }), Kind::kInvalid, kNotValid},
    {"rle8_top_down", Pal8With([](BmpSpec& s) { s.compression = 1; s.height = -2; }), Kind::kInvalid, kNotValid},
    {"width_0", Pal8With([](BmpSpec& s) { s.width = 0; }), Kind::kInvalid, kNotValid},
    {"width_negative", Pal8With([](BmpSpec& s) { s.width = -2; }), Kind::kInvalid, kNotValid},
    {"core_width_0", Pal8With([](BmpSpec& s) { s.kind = HeaderKind::kCore12; s.width = 0; }), Kind::kInvalid, kNotValid},
    {"height_0", Pal8With([](BmpSpec& s) { s.height = 0; }), Kind::kInvalid, kNotValid},
    {"height_INT32_MIN", Pal8With([](BmpSpec& s) { s.height = std::numeric_limits<int32_t>::min(); }), Kind::kInvalid, kNotValid},
    {"non_contiguous_mask",
     [] { BmpSpec s = Rgb32BitFields(HeaderKind::kV5, 3); s.greenMask = 0xF0F0; return BuildBmp(s); },
     Kind::kInvalid, kNotValid},
};

INSTANTIATE_TEST_SUITE_P(Table, BmpErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening and decoding are two steps with different duties. The constructor must accept the
// claimed size and report it; Decode is where it is refused. At four bytes a pixel, 30000 x 30000
// would take 3.6 GB, while the file holds 16 bytes of pixels.
TEST(BmpLimits, HugeClaimsInTinyFilesFailAtDecodingWithoutAllocating) {
  struct Case {
    int32_t width, height;
  };
  for (const Case c : {Case{30000, 30000}, Case{std::numeric_limits<int32_t>::max(), 1},
                       Case{1, -std::numeric_limits<int32_t>::max()}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    BmpSpec s;
    s.width = c.width;
    s.height = c.height;
    s.pixels.assign(16, 0);
    const std::vector<uint8_t> file = BuildBmp(s);

    MemoryFile input(file);
    // Held by a pointer because the picture is made inside the lambda, so that its construction is
    // watched, and is then decoded in a second watched step.
    std::unique_ptr<BmpPicture> picture;
    const Outcome header = Attempt([&] { picture = std::make_unique<BmpPicture>(input); });
    EXPECT_EQ(header.kind, Kind::kDecoded) << header.message;
    EXPECT_LT(header.largestAllocation, kSmallAllocation);
    // Stops the case here if the constructor threw, since the lines below would use a null
    // pointer.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), c.width);

    const Outcome decode = Attempt([&] { picture->Decode(); });
    EXPECT_EQ(decode.kind, Kind::kPlainConvertError);
    EXPECT_EQ(decode.message, messages::kOutOfMemory);
    EXPECT_LT(decode.largestAllocation, kSmallAllocation);
  }
}

// Above kFreelyDecodedPixels the pixel data present must be at least an eighth of the least the
// picture needs; at and below it, any picture decodes and its missing pixels are white.
TEST(BmpLimits, LargePicturesNeedPixelDataToJustifyThem) {
  // The cases come in pairs on either side of a limit. 1024 x 1024 decodes with no pixel data and
  // one more column does not. At 2048 x 1024 with one byte a pixel the full data is 2,097,152
  // bytes, so 262,144 are enough and 262,143 are too few.
  struct Case {
    const char* name;
    int32_t width, height;
    uint16_t bpp;
    uint32_t compression;
    size_t pixelBytes;  // filled with RLE runs of 255 pixels, or with zero bytes
    bool decodes;
  };
  const Case cases[] = {
      // Found by fuzz_bmp_reader: 118 MiB of ARGB claimed by a 202-byte file.
      {"found_by_fuzzing_10x2949122_rgb32", 10, 2949122, 32, 3, 16, false},
      {"5000x5000_rgb24_in_200_bytes", 5000, 5000, 24, 0, 146, false},
      {"1024x1024_is_decoded_without_data", 1024, 1024, 8, 0, 0, true},
      {"1025x1024_without_data", 1025, 1024, 8, 0, 0, false},
      {"2048x1024_pal8_an_eighth_present", 2048, 1024, 8, 0, 2048 * 1024 / 8, true},
      {"2048x1024_pal8_a_byte_short_of_an_eighth", 2048, 1024, 8, 0, 2048 * 1024 / 8 - 1, false},
      // 2^21 pixels need at least 8226 runs of 2 bytes: an eighth of that is 2057 bytes.
      {"2048x1024_rle8_an_eighth_present", 2048, 1024, 8, 1, 2057, true},
      {"2048x1024_rle8_a_byte_short", 2048, 1024, 8, 1, 2056, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec s;
    // Compression 3 needs channel masks, and the V4 header has room for them; the other cases use
    // the plain 40-byte header.
    s.kind = c.compression == 3 ? HeaderKind::kV4 : HeaderKind::kInfo40;
    s.width = c.width;
    s.height = c.height;
    s.bitsPerPixel = c.bpp;
    s.compression = c.compression;
    s.redMask = 0x3FF00000, s.greenMask = 0x000FFC00, s.blueMask = 0x3FF;
    if (c.bpp == 8) s.palette = {0x000000, 0xFFFFFF}, s.coloursUsed = 2;
    s.pixels.assign(c.pixelBytes, 0);
    if (c.compression == 1) {
      // Writes pairs of 255 and 0, each a run of 255 pixels of colour 0. With an odd size, such as
      // 2057, the last byte is a count without its value, and the file must still decode.
      for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = i % 2 == 0 ? 255 : 0;
    }
    const std::vector<uint8_t> file = BuildBmp(s);
    const Outcome o = AttemptRead(file);
    if (c.decodes) {
      EXPECT_EQ(o.kind, Kind::kDecoded) << o.message;
    } else {
      EXPECT_EQ(o.kind, Kind::kPlainConvertError);
      EXPECT_EQ(o.message, messages::kOutOfMemory);
      // The size has to be weighed against the data before the pixels are allocated. A refusal
      // that came after the allocation would have the right text and fail here.
      EXPECT_LT(o.largestAllocation, kSmallAllocation);
    }
  }
}

// --- The public BMP corpus, when present -----------------------------------------------------

#define REQUIRE_CORPUS(dir)                                              \
  const std::optional<std::filesystem::path> dir = test::BmpCorpusDir(); \
  if (!dir) GTEST_SKIP() << "BMP corpus not found (BRINDLEWICK_BMPSUITE)"

// A file that cannot be opened is recorded as a failure under its path, and an empty vector is
// returned, which the reader then refuses. EXPECT is used because GoogleTest's ASSERT cannot be
// used in a function that returns a value.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  EXPECT_TRUE(in) << p;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> BmpFilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".bmp") files.push_back(e.path());
  }
  // A directory is listed in no set order, so the paths are sorted to make runs and their failure
  // messages come out alike.
  std::sort(files.begin(), files.end());
  return files;
}

// Lays the picture out as red, green and blue bytes, top row first and without padding, the form
// the reference hashes are taken over. Alpha is left out, so tests that care about it check argb
// separately.
std::vector<uint8_t> Rgb(const Bitmap& bmp) {
  std::vector<uint8_t> out;
  out.reserve(bmp.argb.size() * 3);
  for (uint32_t p : bmp.argb) {
    out.push_back(static_cast<uint8_t>(p >> 16));
    out.push_back(static_cast<uint8_t>(p >> 8));
    out.push_back(static_cast<uint8_t>(p));
  }
  return out;
}

// Checks the hash helper itself, so that a mismatch in the corpus can be blamed on the decoder.
// The last text is 56 bytes long: with the padding byte and the 8-byte length it passes 64 and
// needs a second block.
TEST(BmpSha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const std::string abc = "abc";
  EXPECT_EQ(Sha256Hex({abc.begin(), abc.end()}),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(Sha256Hex({twoBlocks.begin(), twoBlocks.end()}),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(BmpCorpus, EveryGoodFileDecodes) {
  REQUIRE_CORPUS(dir);
  const auto files = BmpFilesIn(*dir / "g");
  EXPECT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> file = ReadFile(path);
    // Attempt keeps the loop going when one file is refused, so a single run names all the files
    // that fail.
    const Outcome o = Attempt([&] {
      const Bitmap bmp = ReadBmp(file);
      EXPECT_EQ(bmp.argb.size(), static_cast<size_t>(bmp.width * bmp.height));
    });
    EXPECT_EQ(o.kind, Kind::kDecoded) << o.message;
  }
}

TEST(BmpCorpus, DecodingsMatchTheReferencePixelHashes) {
  REQUIRE_CORPUS(dir);
  // Groups from expected-decoding.md whose reference is opaque and which a rounding decoder
  // matches exactly. The b/ files here only have a wrong size, density or header-size field.
  const std::map<std::string, std::vector<std::string>> groups = {
      {"f558035805c0fbc5e35a0d82aa24847a91fea6303b50f664eb3cefa403f822be",
       {"g/pal1.bmp", "g/pal1wb.bmp", "b/badbitssize.bmp", "b/baddens1.bmp", "b/baddens2.bmp",
        "b/badfilesize.bmp", "b/badheadersize.bmp"}},
      {"a178a37edd54284f09361e7d0c969b67a8148d08473f734a2e2b66cd64305818", {"g/pal1bg.bmp"}},
      {"6eecc75d11cd817b13d12afb74d063848b57648e8c1d95ab320964d69a80d3a0", {"q/pal1p1.bmp"}},
      // pal4rletrns skips exactly the picture's white pixels, so white fill gives the picture.
      {"6283ee921e858d17d7b44dc61852cb64d433c30e858c18a0147f586ed7966808",
       {"g/pal4.bmp", "g/pal4rle.bmp", "q/pal4rletrns.bmp"}},
      {"3220aec11ed123f1e2c04d750fc604697402e65e6d0291a9c69daf7ea4ead8ff", {"g/pal4gs.bmp"}},
      {"0e623e8b8909b1f884690726ca4ae9e1be44cc240a1cbf2c2ba980814c76c149",
       {"g/pal8.bmp", "g/pal8-0.bmp", "g/pal8rle.bmp", "g/pal8topdown.bmp", "g/pal8os2.bmp",
        "g/pal8v4.bmp", "g/pal8v5.bmp", "q/pal8offs.bmp", "q/pal8os2-hs.bmp", "q/pal8os2-sz.bmp",
        "q/pal8os2sp.bmp", "q/pal8os2v2.bmp", "q/pal8os2v2-sz.bmp", "q/pal8os2v2-40sz.bmp",
        "q/pal8oversizepal.bmp", "q/pal8rletrns.bmp"}},
      {"0d77452f6e8b5e755438f5f39dbb47789f2b2b0d1f1f0ed8f6f25d45e2800099", {"g/pal8gs.bmp"}},
      {"133758ce8f664553477aed46f2b897df4b096b90f764ba20fa063bfc07b52f1b", {"g/pal8w126.bmp"}},
      {"1b8f23a68d74b9b6404759f35d52bb0fe534530edb77cdd0ebac7eb2c59a5582", {"g/pal8w125.bmp"}},
      {"be4cd4dee3cf37dea7755c9e269a0f55d95d98db2c51183384d734c4a347157f", {"g/pal8w124.bmp"}},
      {"ae158885207d2533ce0be1acb3240aa289b45944f0d924e878dc708c2f153315", {"g/pal8nonsquare.bmp"}},
      // The RGB of rgba16-5551 under its alpha is the rgb16 picture.
      {"7436303e64e671bd94d31120fe61593e20d26b18255c0b2bb70a0bea4bf84e32",
       {"g/rgb16.bmp", "g/rgb16bfdef.bmp", "q/rgb16faketrns.bmp", "q/rgba16-5551.bmp"}},
      {"5d238d6d82f2a86928f34adfe612b816cd5b4bf4a65a7b8324a686c7bc8ec851",
       {"g/rgb16-565.bmp", "g/rgb16-565pal.bmp"}},
      {"d29a4893bfebdc230138c5684de407afd60bfae7323a9ce7888dc9d9ffdbf375", {"q/rgb16-231.bmp"}},
      {"4f6a7bfd4782ddeafa123063905410039b4c0cf9c5ae85f074e7546bfbee45fe", {"q/rgb16-3103.bmp"}},
      {"e2fb8640bc5fdb2c74bed4ea1fe494991a366b1808828c88bdc4ca27459602b3",
       {"g/rgb24.bmp", "g/rgb24pal.bmp", "g/rgb32.bmp", "g/rgb32bfdef.bmp", "g/rgb32bf.bmp",
        "q/rgb24largepal.bmp", "q/rgb24lprof.bmp", "q/rgb32-xbgr.bmp", "q/rgb32fakealpha.bmp",
        "q/rgb32h52.bmp"}},
  };
  for (const auto& [hash, files] : groups) {
    for (const std::string& name : files) {
      SCOPED_TRACE(name);
      // Called without Attempt: a refusal here ends the whole test, since a file with a reference
      // hash is expected to decode.
      const Bitmap bmp = ReadBmp(ReadFile(*dir / name));
      EXPECT_EQ(Sha256Hex(Rgb(bmp)), hash);
      // This file alone among those listed has real transparency. Its colours are compared through
      // the hash, which has no alpha, and its alpha is checked in AlphaPicturesAgree.
      if (name != "q/rgba16-5551.bmp") {
        EXPECT_TRUE(std::all_of(bmp.argb.begin(), bmp.argb.end(), [](uint32_t p) { return p >> 24 == 0xFF; }));
      }
    }
  }
}

TEST(BmpCorpus, WideChannelsComeWithinOneOfTheReference) {
  REQUIRE_CORPUS(dir);
  // Channels of 7 bits and more: the references themselves disagree on rounding by 1.
  const std::vector<uint8_t> reference = Rgb(ReadBmp(ReadFile(*dir / "g/rgb24.bmp")));
  const std::vector<uint8_t> wide = Rgb(ReadBmp(ReadFile(*dir / "q/rgb32-111110.bmp")));
  // Must hold before the loop, which uses one index for both pictures. The subtraction there is
  // done in int, so a difference of -1 does not wrap to a large number.
  ASSERT_EQ(wide.size(), reference.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    ASSERT_LE(std::abs(wide[i] - reference[i]), 1) << "byte " << i;
  }
}

TEST(BmpCorpus, AlphaPicturesAgree) {
  REQUIRE_CORPUS(dir);
  const Bitmap rgba = ReadBmp(ReadFile(*dir / "q/rgba32-1.bmp"));
  for (const char* other : {"q/rgba32-2.bmp", "q/rgba32abf.bmp", "q/rgba32h56.bmp"}) {
    SCOPED_TRACE(other);
    // Compares whole ARGB values, so the four files must agree in alpha as well as in colour.
    EXPECT_EQ(ReadBmp(ReadFile(*dir / other)).argb, rgba.argb);
  }
  // Where it is opaque, the rgba32 picture is the rgb24 one.
  const Bitmap rgb = ReadBmp(ReadFile(*dir / "g/rgb24.bmp"));
  ASSERT_EQ(rgb.argb.size(), rgba.argb.size());
  size_t opaque = 0;
  for (size_t i = 0; i < rgba.argb.size(); ++i) {
    // Pixels that are not fully opaque are passed over, because their colours need not match the
    // opaque picture. The count checked after the loop makes sure that the comparison did not pass
    // by skipping everything.
    if (rgba.argb[i] >> 24 != 0xFF) continue;
    ++opaque;
    ASSERT_EQ(rgba.argb[i], rgb.argb[i]) << "pixel " << i;
  }
  EXPECT_EQ(opaque, 7712u);

  const Bitmap oneBit = ReadBmp(ReadFile(*dir / "q/rgba16-5551.bmp"));
  // A one-bit alpha channel can decode to 0 or 255 and nothing between. The exact number of
  // transparent pixels also shows that the picture was not turned opaque as a whole.
  EXPECT_EQ(std::count_if(oneBit.argb.begin(), oneBit.argb.end(), [](uint32_t p) { return p >> 24 == 0; }), 416);
  EXPECT_TRUE(std::all_of(oneBit.argb.begin(), oneBit.argb.end(),
                          [](uint32_t p) { return p >> 24 == 0 || p >> 24 == 0xFF; }));
}

TEST(BmpCorpus, QuestionableAndBadFilesDecodeOrRefuseCleanly) {
  REQUIRE_CORPUS(dir);
  // The damaged files whose fault has one right answer here.
  const std::map<std::string, std::pair<Kind, std::string>> required = {
      {"badbitcount.bmp", {Kind::kUnsupported, kNotValid}},
      {"badpalettesize.bmp", {Kind::kPlainConvertError, kReadError}},
      {"badplanes.bmp", {Kind::kInvalid, kNotValid}},
      {"badwidth.bmp", {Kind::kInvalid, kNotValid}},
      {"rletopdown.bmp", {Kind::kInvalid, kNotValid}},
      {"reallybig.bmp", {Kind::kPlainConvertError, messages::kOutOfMemory}},
      {"shortfile.bmp", {Kind::kDecoded, ""}},
      {"pal8badindex.bmp", {Kind::kDecoded, ""}},
      {"badrle.bmp", {Kind::kDecoded, ""}},
      {"badrle4.bmp", {Kind::kDecoded, ""}},
  };
  // Counts the table entries that were met. If one of the named files is absent from the folder,
  // the final comparison fails instead of leaving its rule untested.
  size_t checked = 0;
  for (const char* folder : {"q", "b"}) {
    for (const auto& path : BmpFilesIn(*dir / folder)) {
      const std::string name = path.filename().string();
      SCOPED_TRACE(std::string(folder) + "/" + name);
      // Anything but a ConvertError escapes Attempt and fails the test.
      const Outcome o = AttemptRead(ReadFile(path));
      EXPECT_LT(o.largestAllocation, kSmallAllocation);
      if (o.kind != Kind::kDecoded) {
        EXPECT_FALSE(o.message.empty());
      }
      // The comparison goes through std::string because folder is a plain character pointer, and
      // comparing two of those would compare addresses. Files of the q folder are free to decode
      // or be refused.
      if (folder == std::string("b")) {
        if (const auto it = required.find(name); it != required.end()) {
          EXPECT_EQ(o.kind, it->second.first);
          EXPECT_EQ(o.message, it->second.second);
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, required.size());
}

}  // namespace
}  // namespace brindlewick
