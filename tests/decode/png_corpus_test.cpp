// Reads the public PNG corpus PngSuite when it is present beside the project (never copied
// into it): every good picture decodes to the pixels its README publishes and converts to the
// sprite those pixels give; every corrupt one, and the first half of every good one, is
// refused with nothing written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "convert/common/convert_error.h"
#include "convert/decode/picture_reader.h"
#include "convert/conversion.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/corpus_dir.h"
#include "tests/support/sha256.h"
#include "tests/support/temp_dir.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The README's table: each good file with the digests (first 16 hex digits) its 8-bit RGBA
// pixels may have.
std::map<std::string, std::set<std::string>> PublishedDigests(const fs::path& suite) {
  std::map<std::string, std::set<std::string>> digests;
  std::ifstream in(suite / "README.md");
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  for (std::string line; std::getline(in, line);) {
    // "| name.png | size | ... | `0123456789abcdef` ... |"
    const std::size_t nameEnd = line.find(".png |");
    if (line.rfind("| ", 0) != 0 || nameEnd == std::string::npos || line.find(' ', 2) < nameEnd) continue;
    std::set<std::string>& set = digests[line.substr(2, nameEnd + 4 - 2)];
    for (std::size_t at = line.find('`'); at != std::string::npos; at = line.find('`', at + 1)) {
      const std::string token = line.substr(at + 1, 17);
      if (token.size() == 17 && token[16] == '`' && std::all_of(token.begin(), token.end() - 1, isHex)) set.insert(token.substr(0, 16));
    }
  }
  return digests;
}

std::vector<fs::path> CorruptFiles(const fs::path& suite) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(suite)) {
    const std::string name = e.path().filename().string();
    if (name[0] == 'x' && e.path().extension() == ".png") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> RgbaBytes(const Bitmap& picture) {
  std::vector<uint8_t> rgba;
  for (uint32_t p : picture.argb) rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
  return rgba;
}

// The sprite rows the pixels give: set where a pixel is visible (alpha above 0) and not white.
std::vector<uint8_t> ExpectedRows(const Bitmap& picture) {
  const int64_t bytesPerRow = (picture.width + 7) / 8;
  std::vector<uint8_t> rows(static_cast<std::size_t>(bytesPerRow * picture.height));
  for (int64_t y = 0; y < picture.height; ++y) {
    for (int64_t x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.argb[static_cast<std::size_t>(y * picture.width + x)];
      if ((p >> 24) != 0 && (p & 0xFFFFFF) != 0xFFFFFF) rows[static_cast<std::size_t>(y * bytesPerRow + x / 8)] |= 0x80 >> (x % 8);
    }
  }
  return rows;
}

#define SKIP_WITHOUT_SUITE()                                                                 \
  const std::optional<fs::path> suite = test::PngCorpusDir();                                \
  if (!suite) GTEST_SKIP() << "PNG corpus not found (BRINDLEWICK_PNGSUITE)";                 \
  const auto digests = PublishedDigests(*suite)

TEST(PngSuite, EveryGoodPictureDecodesToItsPublishedPixelsAndConverts) {
  SKIP_WITHOUT_SUITE();
  EXPECT_EQ(digests.size(), 161u);
  test::TempDir dir;
  for (const auto& [name, published] : digests) {
    SCOPED_TRACE(name);
    try {
      const std::vector<uint8_t> bytes = ReadFile(*suite / name);
      MemoryFile file(bytes);
      const Bitmap picture = ReadPicture(file);
      EXPECT_TRUE(published.count(test::Sha256Hex(RgbaBytes(picture)).substr(0, 16)));
      fs::copy_file(*suite / name, dir / name);
      const ConversionResult outcome = ConvertPicture(dir / name);
      ASSERT_EQ(outcome.result, crConverted);
      EXPECT_EQ(outcome.sprite.rows, ExpectedRows(picture));
      EXPECT_TRUE(fs::exists(dir / fs::path(name).replace_extension(".86s").string()));
    } catch (const ConvertError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(PngSuite, EveryCorruptFileIsRefusedAndTheEarlierSpriteKept) {
  SKIP_WITHOUT_SUITE();
  const std::vector<fs::path> corrupt = CorruptFiles(*suite);
  EXPECT_EQ(corrupt.size(), 14u);
  const std::vector<uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  for (const fs::path& file : corrupt) {
    SCOPED_TRACE(file.filename().string());
    test::TempDir dir;
    const std::string copy = dir / file.filename().string();
    const std::string sprite = dir / file.stem().string() + ".86s";
    fs::copy_file(file, copy);
    test::WriteBytes(sprite, earlier);
    try {
      ConvertPicture(copy);
      ADD_FAILURE() << "converted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("the PNG file is ", 0), 0u) << e.what();
    }
    EXPECT_EQ(ReadFile(sprite), earlier);
    EXPECT_EQ(dir.Entries().size(), 2u);
  }
}

TEST(PngSuite, EveryGoodPictureCutInHalfIsRefused) {
  SKIP_WITHOUT_SUITE();
  for (const auto& entry : digests) {
    SCOPED_TRACE(entry.first);
    std::vector<uint8_t> bytes = ReadFile(*suite / entry.first);
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(ConvertPictureBytes(bytes), ConvertError);
  }
}

}  // namespace
}  // namespace brindlewick
