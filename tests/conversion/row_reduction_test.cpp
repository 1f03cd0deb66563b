// A picture reduced as its rows are read (the conversion's way) against the same picture
// decoded whole, cut off, noted and reduced whole: byte for byte the same sprite and the same
// notes, for every picture of the public corpora that fits and every rule; and a picture read
// a row at a time is never held whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "convert/common/convert_error.h"
#include "convert/common/sprite_limit.h"
#include "convert/conversion.h"
#include "convert/decode/picture_reader.h"
#include "convert/reduce/alpha_cutoff.h"
#include "convert/reduce/default_rule_notes.h"
#include "convert/reduce/monochrome.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/corpus_dir.h"
#include "tests/support/gif_builder.h"
#include "tests/support/png_builder.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

struct Reduced {
  std::string error;  // the message, when the picture is refused
  TSpriteImage sprite;
  DefaultRuleNotes notes;
};

// The conversion's own way, as ConvertPictureBytes takes it.
Reduced ByRows(std::span<const uint8_t> bytes, const ReductionOptions& options) {
  Reduced reduced;
  try {
    ConvertOutcome outcome = ConvertPictureBytes(bytes, options);
    reduced.sprite = std::move(outcome.sprite);
    reduced.notes = outcome.notes;
  } catch (const ConvertError& e) {
    reduced.error = e.what();
  }
  return reduced;
}

// The picture decoded whole, then each step over all of it.
Reduced Whole(std::span<const uint8_t> bytes, const ReductionOptions& options) {
  Reduced reduced;
  try {
    MemoryFile file(bytes);
    const PictureSource source(file);
    Bitmap picture = source.Decode();
    ApplyAlphaCutoff(picture, options);
    if (options.IsDefault()) reduced.notes = NoteDefaultRule(picture);
    reduced.sprite = ReduceToMonochrome(picture, options).sprite;
  } catch (const ConvertError& e) {
    reduced.error = e.what();
  }
  return reduced;
}

struct Rule {
  const char* name;
  ReductionOptions options;
};

std::vector<Rule> Rules() {
  std::vector<Rule> rules;
  const auto add = [&rules](const char* name, auto set) {
    ReductionOptions options;
    set(options);
    rules.push_back({name, options});
  };
  add("default rule", [](ReductionOptions&) {});
  add("alpha cut-off 128", [](ReductionOptions& o) { o.alphaCutoff = 128; });
  add("alpha cut-off 1", [](ReductionOptions& o) { o.alphaCutoff = 1; });
  add("threshold 128", [](ReductionOptions& o) { o.threshold = 128; });
  add("threshold 240, alpha cut-off 200", [](ReductionOptions& o) { o.threshold = 240, o.alphaCutoff = 200; });
  add("invert", [](ReductionOptions& o) { o.invert = true; });
  add("threshold 100, invert", [](ReductionOptions& o) { o.threshold = 100, o.invert = true; });
  add("Floyd-Steinberg", [](ReductionOptions& o) { o.dither = DitherMethod::kFloydSteinberg; });
  add("Atkinson, alpha cut-off 128", [](ReductionOptions& o) { o.dither = DitherMethod::kAtkinson, o.alphaCutoff = 128; });
  add("ordered, invert", [](ReductionOptions& o) { o.dither = DitherMethod::kOrdered, o.invert = true; });
  return rules;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether both ways give the same, for every rule. Returns how many rule cases were compared:
// none for a picture too large for a sprite.
int ExpectSameBothWays(std::span<const uint8_t> bytes) {
  {
    MemoryFile file(bytes);
    try {
      const PictureSize size = PictureSource(file).size();
      if (!FitsSprite(size.width, size.height)) return 0;
    } catch (const ConvertError&) {
      return 0;
    }
  }
  int compared = 0;
  for (const Rule& rule : Rules()) {
    SCOPED_TRACE(rule.name);
    const Reduced rows = ByRows(bytes, rule.options);
    const Reduced whole = Whole(bytes, rule.options);
    EXPECT_EQ(rows.error, whole.error);
    EXPECT_EQ(rows.sprite.width, whole.sprite.width);
    EXPECT_EQ(rows.sprite.height, whole.sprite.height);
    EXPECT_EQ(rows.sprite.bytesPerRow, whole.sprite.bytesPerRow);
    EXPECT_EQ(rows.sprite.rows, whole.sprite.rows);
    EXPECT_EQ(rows.notes.nearWhiteSet, whole.notes.nearWhiteSet);
    EXPECT_EQ(rows.notes.lighterFirstColourSet, whole.notes.lighterFirstColourSet);
    EXPECT_EQ(rows.notes.separatingThreshold, whole.notes.separatingThreshold);
    EXPECT_EQ(rows.notes.shadedSet, whole.notes.shadedSet);
    EXPECT_EQ(rows.notes.shadeLevels, whole.notes.shadeLevels);
    ++compared;
  }
  return compared;
}

std::vector<fs::path> PicturesIn(const fs::path& dir, const std::string& extension, bool (*wanted)(const std::string&)) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == extension && wanted(e.path().filename().string())) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RowReduction, EveryGoodCorpusPictureComesOutAsDecodedWhole) {
  const auto pngSuite = test::PngCorpusDir();
  const auto bmpSuite = test::BmpCorpusDir();
  if (!pngSuite && !bmpSuite) GTEST_SKIP() << "neither PngSuite nor bmpsuite is present";
  std::vector<fs::path> files;
  // PngSuite's corrupt files start with an x.
  if (pngSuite) files = PicturesIn(*pngSuite, ".png", [](const std::string& name) { return name[0] != 'x'; });
  if (bmpSuite) {
    const std::vector<fs::path> good = PicturesIn(*bmpSuite / "g", ".bmp", [](const std::string&) { return true; });
    files.insert(files.end(), good.begin(), good.end());
  }
  int compared = 0;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    compared += ExpectSameBothWays(ReadFile(path));
  }
  // Most of either corpus fits a sprite (PngSuite's pictures are 32 x 32).
  EXPECT_GT(compared, 100 * static_cast<int>(Rules().size()));
}

// An RGBA row of `width` pixels from `argb(x, y)`.
std::vector<uint8_t> RgbaRow(uint32_t width, uint32_t y, uint32_t (*argb)(uint32_t x, uint32_t y)) {
  std::vector<uint8_t> row;
  for (uint32_t x = 0; x < width; ++x) {
    const uint32_t p = argb(x, y);
    row.insert(row.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
  }
  return row;
}

std::vector<uint8_t> RgbaPng(uint32_t width, uint32_t height, uint32_t (*argb)(uint32_t x, uint32_t y)) {
  std::vector<std::vector<uint8_t>> rows;
  for (uint32_t y = 0; y < height; ++y) rows.push_back(RgbaRow(width, y, argb));
  return test::BuildPng(test::Png(width, height, 8, 6, rows));
}

// The edges a row at a time could get wrong: a last byte only partly the picture's, alpha
// that is neither 0 nor 255 (cut off or mixed with white), rows with no shade among rows with
// some (the notes' shortcut), one-bit pictures by their indices, and GIF pictures, which come
// whole.
TEST(RowReduction, EdgeCasesComeOutAsDecodedWhole) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  const std::vector<Case> cases = {
      {"13 wide, grey ramp with alpha ramp",
       RgbaPng(13, 7, [](uint32_t x, uint32_t y) { return (x * 19 + y * 30) << 24 | ((x * 20) & 0xFF) * 0x010101u; })},
      {"shaded rows between black-and-white ones",
       RgbaPng(20, 12,
               [](uint32_t x, uint32_t y) {
                 if (y % 3 == 0) return x % 2 ? 0xFF000000u : 0x00FFFFFFu;
                 return 0xFF000000u | (((x + y) * 12 + 64) & 0xFF) * 0x010101u;
               })},
      // Too few mid-tones among the set pixels to be shaded art, counting the black rows.
      {"one shaded row among four black ones",
       RgbaPng(20, 5, [](uint32_t x, uint32_t y) { return y == 2 ? 0xFF000000u | (x * 8 + 64) * 0x010101u : 0xFF000000u; })},
      {"near white only on the last row",
       RgbaPng(9, 5, [](uint32_t x, uint32_t y) { return y == 4 && x == 8 ? 0xFFF8F8F8u : x % 3 ? 0xFFFFFFFFu : 0xFF000000u; })},
      {"black and transparent only", RgbaPng(17, 3, [](uint32_t x, uint32_t) { return x % 2 ? 0xFF000000u : 0x00000000u; })},
      {"one-bit BMP, lighter colour first, 13 wide",
       test::OneBitBmp(13, 6, {0xE0E0E0, 0x202020}, [](int x, int y) { return static_cast<uint32_t>((x + y) % 3 == 0); })},
      {"one-bit BMP, darker colour first",
       test::OneBitBmp(8, 2, {0x000000, 0xFFFFFF}, [](int x, int y) { return static_cast<uint32_t>((x ^ y) & 1); })},
      {"32-bit BMP with alpha",
       test::Argb32Bmp(11, 4, [](int x, int y) { return static_cast<uint32_t>(x * 23) << 24 | static_cast<uint32_t>(y * 60) * 0x010101u; })},
      {"GIF", test::BuildGif(test::GifSpec{})},
      {"PNG cut short in its image data", test::Truncated(RgbaPng(16, 16, [](uint32_t x, uint32_t) { return x * 0x01101010u; }), 120)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExpectSameBothWays(c.file), static_cast<int>(Rules().size()));
  }
  // The notes are made at all: the lighter first colour's, and the shaded art's.
  EXPECT_GT(ByRows(cases[5].file, {}).notes.lighterFirstColourSet, 0u);
  EXPECT_GT(ByRows(cases[1].file, {}).notes.shadedSet, 0u);
  EXPECT_EQ(ByRows(cases[2].file, {}).notes.shadedSet, 0u);
  EXPECT_EQ(ByRows(cases[3].file, {}).notes.nearWhiteSet, 1u);
}

// A PNG picture that is not interlaced is reduced from its rows: no allocation reaches the size
// of the picture decoded whole (the file's image data, read once for the decoder, is its
// largest). Decoded whole, the same picture takes that much at once.
TEST(RowReduction, APngPictureIsNeverHeldWhole) {
  constexpr uint32_t kWidth = kMaxSpriteWidth, kHeight = kMaxSpriteHeight;
  constexpr std::size_t kWholeArgb = std::size_t{kWidth} * kHeight * 4;
  std::vector<std::vector<uint8_t>> rows;
  for (uint32_t y = 0; y < kHeight; ++y) {
    std::vector<uint8_t> row(kWidth);
    for (uint32_t x = 0; x < kWidth; ++x) row[x] = static_cast<uint8_t>(x * 2 + y);
    rows.push_back(row);
  }
  const std::vector<uint8_t> grey = test::BuildPng(test::Png(kWidth, kHeight, 8, 0, rows));
  std::vector<uint8_t> palette, alpha;
  for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
  for (int i = 0; i < 256; ++i) alpha.push_back(static_cast<uint8_t>(i * 7));
  const std::vector<uint8_t> indexed = test::BuildPng(test::Png(kWidth, kHeight, 8, 3, rows, palette, alpha));
  ReductionOptions dithered;
  dithered.dither = DitherMethod::kFloydSteinberg;
  dithered.alphaCutoff = 100;
  for (const auto& [name, file, options] : {std::tuple{"grey, default rule", grey, ReductionOptions{}},
                                            std::tuple{"palette with alpha, dithered", indexed, dithered}}) {
    SCOPED_TRACE(name);
    std::size_t largest = 0;
    ConvertOutcome outcome;
    {
      test::AllocationWatch watch;
      outcome = ConvertPictureBytes(file, options);
      largest = watch.Largest();
    }
    ASSERT_EQ(outcome.result, crConverted);
    EXPECT_EQ(outcome.sprite.rows.size(), kWholeArgb / 32);
    EXPECT_LT(largest, kWholeArgb);
    {
      test::AllocationWatch watch;
      MemoryFile memory(file);
      (void)PictureSource(memory).Decode();
      EXPECT_GE(watch.Largest(), kWholeArgb) << "the watch sees the whole picture's pixels";
    }
  }
}

}  // namespace
}  // namespace brindlewick
