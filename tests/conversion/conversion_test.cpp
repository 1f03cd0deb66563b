#include "convert/conversion.h"

#include <gtest/gtest.h>

#include "convert/calc/calc_file.h"
#include "convert/calc/calc_file_reader.h"
#include "convert/common/convert_error.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/png_builder.h"
#include "tests/support/temp_dir.h"

namespace brindlewick {
namespace {

using test::Argb32Bmp;
using test::BmpSpec;
using test::BuildBmp;
using test::HeaderKind;
using test::OneBitBmp;
using test::PackRows;
using test::ReadBytes;
using test::Rgb24Bmp;
using test::TempDir;
using test::Truncated;
using test::WriteBytes;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Converts `picture` saved as pic.bmp in a fresh folder and returns the sprite written.
TSpriteImage ConvertedSprite(const std::vector<uint8_t>& picture) {
  TempDir dir;
  WriteBytes(dir / "pic.bmp", picture);
  EXPECT_EQ(ConvertBitmapFile(dir / "pic.bmp"), crConverted);
  return ReadStringVarFile(ReadBytes(dir / "pic.86s")).sprite;
}

// A test picture: black where (x + 2y) % 5 == 0, so every row and column differs.
uint32_t Pattern(int x, int y) { return (x + 2 * y) % 5 == 0 ? kBlack : kWhite; }

std::vector<uint8_t> PatternSprite(int width, int height) {
  const int bytesPerRow = (width + 7) / 8;
  std::vector<uint8_t> rows(static_cast<std::size_t>(bytesPerRow * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Pattern(x, y) == kBlack) rows[static_cast<std::size_t>(y * bytesPerRow + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return rows;
}

TEST(SpriteFileName, ReplacesOrAppendsTheExtension) {
  EXPECT_EQ(SpriteFileName("/art/ship.bmp"), "/art/ship.86s");
  EXPECT_EQ(SpriteFileName("/art/ship"), "/art/ship.86s");
  EXPECT_EQ(SpriteFileName("/art/big.ship.BMP"), "/art/big.ship.86s");
  EXPECT_EQ(SpriteFileName("/art.d/ship"), "/art.d/ship.86s");
  EXPECT_EQ(SpriteFileName("/art/.bmp"), "/art/.86s");
  EXPECT_EQ(SpriteFileName("/art/ship.86s"), "/art/ship.86s");
}

TEST(WriteStringVarFile, WritesTheWholeFileAndReplacesAnEarlierOne) {
  TempDir dir;
  WriteBytes(dir / "a.86s", std::vector<uint8_t>(2000, 0x55));
  TSpriteImage sprite;
  sprite.width = 8;
  sprite.height = 1;
  sprite.bytesPerRow = 1;
  sprite.rows = {0xFF};
  WriteStringVarFile(dir / "a.86s", sprite);
  const std::vector<uint8_t> file = ReadBytes(dir / "a.86s");
  ASSERT_EQ(file.size(), 78u);
  EXPECT_EQ(file[60], 1) << "the name's length";
  EXPECT_EQ(std::string(file.begin() + 61, file.begin() + 69), "a       ");
  EXPECT_EQ(file[76] | file[77] << 8, 623) << "the checksum";
}

TEST(RoundUp, CountsWholeBytes) {
  EXPECT_EQ(RoundUp(0, 8), 0);
  EXPECT_EQ(RoundUp(1, 8), 1);
  EXPECT_EQ(RoundUp(8, 8), 1);
  EXPECT_EQ(RoundUp(9, 8), 2);
  EXPECT_EQ(RoundUp(128, 8), 16);
}

TEST(Conversion, BlackAndWhiteRowsGiveSetAndClearBytes) {
  EXPECT_EQ(ConvertedSprite(Rgb24Bmp(8, 1, [](int, int) { return kBlack; })).rows, std::vector<uint8_t>{0xFF});
  EXPECT_EQ(ConvertedSprite(Rgb24Bmp(8, 1, [](int, int) { return kWhite; })).rows, std::vector<uint8_t>{0x00});
}

struct SizeCase {
  int width, height;
  int bytesPerRow;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class SpriteSizes : public testing::TestWithParam<SizeCase> {};

// Covers the padding cases: 10 wide leaves 6 bits beyond the width, 40 wide stores 8 bytes a
// row of which 5 reach the sprite, 128 x 64 is the largest sprite; the pattern shows that the
// top row comes first and that the bits beyond the width come out clear.
TEST_P(SpriteSizes, RowsComeOutTopFirstWithoutPadding) {
  const SizeCase c = GetParam();
  const TSpriteImage sprite = ConvertedSprite(Rgb24Bmp(c.width, c.height, Pattern));
  EXPECT_EQ(sprite.bytesPerRow, c.bytesPerRow);
  EXPECT_EQ(sprite.width, c.bytesPerRow * 8);
  EXPECT_EQ(sprite.height, c.height);
  EXPECT_EQ(sprite.rows, PatternSprite(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Conversion, SpriteSizes,
                         testing::Values(SizeCase{1, 1, 1}, SizeCase{10, 2, 2}, SizeCase{40, 3, 5},
                                         SizeCase{127, 64, 16}, SizeCase{128, 64, 16}));

// The file as it reaches the disk, compared whole: every platform must write these bytes (the
// signature's 0x1A 0x0A and the 0x0A rows would show a line-end translation at once).
TEST(Conversion, WritesTheSameFileOnEveryPlatform) {
  TempDir dir;
  WriteBytes(dir / "ship.bmp", Rgb24Bmp(10, 2, Pattern));
  ASSERT_EQ(ConvertBitmapFile(dir / "ship.bmp"), crConverted);
  std::vector<uint8_t> expected = {'*', '*', 'T', 'I', '8', '6', '*', '*', 0x1A, 0x0A, 0x00};
  expected.resize(53, 0);  // the empty comment
  const std::vector<uint8_t> rest = {
      0x18, 0x00,                                      // data-section length, N + 20
      0x0C, 0x00, 0x08, 0x00,                          // variable-header length, variable-data length
      0x0C, 0x04, 's', 'h', 'i', 'p', ' ', ' ', ' ', ' ',  // string type, name length, name
      0x08, 0x00, 0x06, 0x00,                          // variable-data length again, string length
      0x10, 0x02,                                      // 16 x 2
      0x84, 0x00, 0x10, 0x80,                          // the rows, top first
      0x8C, 0x03};                                     // checksum
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(ReadBytes(dir / "ship.86s"), expected);
}

TEST(Conversion, OnlyPureWhiteStaysClear) {
  // A pale grey background is not white: it comes out all set.
  const TSpriteImage grey = ConvertedSprite(Rgb24Bmp(8, 2, [](int, int) { return 0xFEFEFE; }));
  EXPECT_EQ(grey.rows, (std::vector<uint8_t>{0xFF, 0xFF}));
  const TSpriteImage nearWhite = ConvertedSprite(Rgb24Bmp(8, 1, [](int x, int) {
    return std::array<uint32_t, 8>{kWhite, 0xFFFFFE, 0xFEFFFF, 0xFFFEFF, kWhite, kWhite, kWhite, kBlack}[x];
  }));
  EXPECT_EQ(nearWhite.rows, std::vector<uint8_t>{0x71});
}

TEST(Conversion, OneBitPictureKeepsItsBitsWhateverItsColours) {
  // Index 0 is the set pixel, whatever colour it has: a table that lists white first gives
  // the negative of the picture.
  for (const std::vector<uint32_t>& palette : {std::vector<uint32_t>{kBlack, kWhite}, std::vector<uint32_t>{kWhite, kBlack},
                                               std::vector<uint32_t>{0x4040FF, 0x40FF40}}) {
    SCOPED_TRACE(palette[0]);
    const auto picture = OneBitBmp(12, 2, palette, [](int x, int y) { return static_cast<uint32_t>(Pattern(x, y) == kBlack ? 0 : 1); });
    EXPECT_EQ(ConvertedSprite(picture).rows, PatternSprite(12, 2));
  }
}

TEST(Conversion, StorageFormsOfOnePictureGiveOneSprite) {
  const int w = 13, h = 5;
  const std::vector<uint8_t> expected = PatternSprite(w, h);
  const std::vector<uint32_t> palette = {kWhite, kBlack, 0x808080};
  auto index = [](int x, int y) { return static_cast<uint32_t>(Pattern(x, y) == kBlack ? 1 : 0); };

  BmpSpec bottomUp;
  bottomUp.width = w;
  bottomUp.height = h;
  bottomUp.bitsPerPixel = 8;
  bottomUp.palette = palette;
  bottomUp.pixels = PackRows(w, h, 8, false, index);

  BmpSpec topDown = bottomUp;
  topDown.height = -h;
  topDown.pixels = PackRows(w, h, 8, true, index);

  BmpSpec os2 = bottomUp;
  os2.kind = HeaderKind::kCore12;
  os2.palette.resize(256, 0x808080);  // the core header implies a full table

  BmpSpec v5 = bottomUp;
  v5.kind = HeaderKind::kV5;

  BmpSpec rgb32 = bottomUp;
  rgb32.bitsPerPixel = 32;
  rgb32.palette.clear();
  rgb32.pixels = PackRows(w, h, 32, false, Pattern);

  BmpSpec rgb16 = rgb32;
  rgb16.bitsPerPixel = 16;
  rgb16.pixels = PackRows(w, h, 16, false, [](int x, int y) { return Pattern(x, y) == kBlack ? 0u : 0x7FFFu; });

  for (const auto& [name, spec] : {std::pair{"bottom-up", bottomUp}, std::pair{"top-down", topDown}, std::pair{"OS/2", os2},
                                   std::pair{"v5", v5}, std::pair{"32-bit", rgb32}, std::pair{"16-bit", rgb16}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ConvertedSprite(BuildBmp(spec)).rows, expected);
  }
}

TEST(Conversion, FullyTransparentPixelsStayClear) {
  // Black everywhere; alpha 0 on the first four pixels, 0x80 on the fifth, opaque after.
  const auto fading = Argb32Bmp(8, 1, [](int x, int) { return x < 4 ? 0u : x == 4 ? 0x80000000u : 0xFF000000u; }, HeaderKind::kV5);
  EXPECT_EQ(ConvertedSprite(fading).rows, std::vector<uint8_t>{0x0F});
  // A channel left all zero is no alpha at all: every pixel is opaque black.
  const auto noAlpha = Argb32Bmp(8, 1, [](int, int) { return 0u; }, HeaderKind::kV5);
  EXPECT_EQ(ConvertedSprite(noAlpha).rows, std::vector<uint8_t>{0xFF});
}

struct LimitCase {
  int32_t width, height;
  TConvertResult result;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class SizeLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(SizeLimit, PicturesBeyond128By64AreRefusedAndNothingIsWritten) {
  const LimitCase c = GetParam();
  TempDir dir;
  BmpSpec s;
  s.width = c.width;
  s.height = c.height;
  s.bitsPerPixel = 1;
  s.palette = {kBlack, kWhite};
  // Real pixel data for the small ones; the huge claims come with no pixels at all.
  if (static_cast<int64_t>(c.width) * c.height <= 129 * 64) s.pixels = PackRows(c.width, c.height, 1, false, [](int x, int y) { return Pattern(x, y) == kBlack ? 0u : 1u; });
  WriteBytes(dir / "pic.bmp", BuildBmp(s));
  const std::vector<uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  WriteBytes(dir / "pic.86s", earlier);

  const ConversionResult outcome = ConvertPicture(dir / "pic.bmp");
  EXPECT_EQ(outcome.result, c.result);
  EXPECT_EQ(outcome.width, c.width);
  EXPECT_EQ(outcome.height, c.height);
  if (c.result == crTooLarge) {
    EXPECT_EQ(ReadBytes(dir / "pic.86s"), earlier);
  } else {
    EXPECT_EQ(ReadStringVarFile(ReadBytes(dir / "pic.86s")).sprite.height, c.height);
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pic.86s", "pic.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(Conversion, SizeLimit,
                         testing::Values(LimitCase{128, 64, crConverted}, LimitCase{129, 1, crTooLarge},
                                         LimitCase{1, 65, crTooLarge}, LimitCase{64, 65, crTooLarge},
                                         LimitCase{65600, 1, crTooLarge},    // low 16 bits are 64
                                         LimitCase{1, 65600, crTooLarge},
                                         LimitCase{30000, 30000, crTooLarge}));

// The window's message keeps its fixed wording; it must still name the limit the check uses.
TEST(SizeLimitText, TheWindowsFixedMessageNamesTheLimitInForce) {
  const std::string text = messages::kBitmapsTooLarge;
  const std::string limit = messages::SpriteLimit();
  ASSERT_GT(text.size(), limit.size());
  EXPECT_TRUE(text.ends_with(limit));
  EXPECT_EQ(text[text.size() - limit.size() - 1], ' ');
}

TEST(Conversion, PictureNamedLikeItsOutputIsRefusedAndKept) {
  TempDir dir;
  const std::vector<uint8_t> picture = Rgb24Bmp(8, 1, [](int, int) { return kBlack; });
  WriteBytes(dir / "self.86s", picture);
  try {
    ConvertBitmapFile(dir / "self.86s");
    ADD_FAILURE() << "converted over itself";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "self.86s"));
  }
  EXPECT_EQ(ReadBytes(dir / "self.86s"), picture);
#ifndef _WIN32
  // A link of that name is another file: the link is replaced, the picture it points to kept.
  WriteBytes(dir / "pic.bmp", picture);
  std::filesystem::create_symlink("pic.bmp", dir / "pic.86s");
  EXPECT_EQ(ConvertBitmapFile(dir / "pic.bmp"), crConverted);
  EXPECT_EQ(ReadBytes(dir / "pic.bmp"), picture);
#endif
}

struct LoadErrorCase {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* message;  // nullptr: "Cannot open file <path>"
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.what; }

class LoadErrors : public testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrors, FailWithTheExactTextAndLeaveTheOutputAlone) {
  const LoadErrorCase& c = GetParam();
  TempDir dir;
  const std::string picture = dir / "pic.bmp";
  if (c.message) WriteBytes(picture, c.bytes);
  const std::vector<uint8_t> earlier = {1, 2, 3};
  WriteBytes(dir / "pic.86s", earlier);
  try {
    ConvertBitmapFile(picture);
    FAIL() << "converted";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), c.message ? std::string(c.message) : "Cannot open file " + picture);
  }
  EXPECT_EQ(ReadBytes(dir / "pic.86s"), earlier);
  EXPECT_EQ(dir.Entries().size(), c.message ? 2u : 1u);
}

std::vector<uint8_t> WithPlanes(uint16_t planes) {
  BmpSpec s;
  s.planes = planes;
  s.pixels = PackRows(8, 1, 24, false, Pattern);
  return BuildBmp(s);
}

INSTANTIATE_TEST_SUITE_P(
    Conversion, LoadErrors,
    testing::Values(LoadErrorCase{"missing", {}, nullptr},
                    LoadErrorCase{"empty", {}, "Bitmap image is not valid"},
                    LoadErrorCase{"not BM", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Bitmap image is not valid"},
                    LoadErrorCase{"planes 2", WithPlanes(2), "Bitmap image is not valid"},
                    LoadErrorCase{"inside the file header", Truncated(WithPlanes(1), 9), "Stream read error"},
                    LoadErrorCase{"inside the info header", Truncated(WithPlanes(1), 30), "Stream read error"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Conversion, PictureWithNothingBeforeItsExtensionIsRefused) {
  TempDir dir;
  WriteBytes(dir / ".bmp", Rgb24Bmp(8, 1, Pattern));
  try {
    ConvertBitmapFile(dir / ".bmp");
    FAIL() << "converted into a variable with no name";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "The picture's file name has nothing before its extension to name the sprite");
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{".bmp"});
}

// A nameless picture that cannot be read, or is no whole number of tiles, says so first: the
// name is the picture's fault only once it has been converted.
TEST(Conversion, NamelessPictureThatCannotBeConvertedSaysWhy) {
  struct Case {
    const char* name;
    std::vector<uint8_t> picture;
    GroupRequest pieces;
    std::string message;
  };
  std::vector<uint8_t> damagedPng = test::BuildPng(test::Png(2, 1, 8, 0, {{0, 255}}));
  damagedPng[33 + 8] ^= 1;  // a byte of the image data, so that its checksum is wrong
  GroupRequest tiles;
  tiles.tile = TileSize{8, 8};
  GroupRequest masked;
  masked.form.mask = MaskLayout::kSeparate;
  const std::vector<Case> cases = {
      {".png", damagedPng, {}, "the PNG file is damaged: the IDAT chunk's checksum is wrong"},
      {".bmp", Rgb24Bmp(20, 10, Pattern), tiles, "the picture is 20 x 10 pixels, not a whole number of 8 x 8 tiles"},
      {".bmp", Rgb24Bmp(200, 100, Pattern), masked, "the picture is 200 x 100 pixels, larger than 128 x 64 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    WriteBytes(dir / c.name, c.picture);
    ConversionRequest request = BesideThePicture(dir / c.name);
    request.pieces = c.pieces;
    try {
      Convert(request);
      FAIL() << "converted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{c.name});
  }
}

// Sprites of a group go into string variables: the walk refuses them as one screen or as
// pictures, whoever asks, and writes nothing.
TEST(Conversion, GroupIsRefusedAsAPictureVariableOrAsPictures) {
  for (const OutputForm form : {OutputForm::kPicture, OutputForm::kPng}) {
    SCOPED_TRACE(FormExtension(form));
    TempDir dir;
    WriteBytes(dir / "pic.bmp", Rgb24Bmp(16, 8, Pattern));
    ConversionRequest request = BesideThePicture(dir / "pic.bmp", form);
    request.pieces.form.mask = MaskLayout::kSeparate;
    try {
      Convert(request);
      FAIL() << "converted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                "tiles, frames, masks, key colours and grey planes go into string variables, not into a picture");
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pic.bmp"});
  }
}

// An output that may not be replaced is refused before the picture is read, so that a run
// over many pictures does not decode what it cannot write.
TEST(Conversion, OutputThatMayNotBeReplacedIsRefusedBeforeThePictureIsRead) {
  TempDir dir;
  std::filesystem::create_directory(dir / "missing.86s");
  try {
    ConvertPicture(dir / "missing.bmp");
    FAIL() << "converted";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "missing.86s"));
  }
}

TEST(Conversion, FolderInTheOutputsPlaceIsReported) {
  TempDir dir;
  WriteBytes(dir / "pic.bmp", Rgb24Bmp(8, 1, Pattern));
  std::filesystem::create_directory(dir / "pic.86s");
  try {
    ConvertBitmapFile(dir / "pic.bmp");
    FAIL() << "converted";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "pic.86s"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "pic.86s"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pic.86s", "pic.bmp"}));
}

}  // namespace
}  // namespace brindlewick
