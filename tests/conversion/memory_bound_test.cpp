// Pictures whose headers claim huge sizes are refused or handled within a bounded amount of
// memory. Each picture goes to memory_probe in a fresh process, which reports how far its peak
// resident size rose during the conversion or the decoding.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "convert/common/crc32.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/gif_builder.h"
#include "tests/support/png_builder.h"
#include "tests/support/temp_dir.h"

namespace brindlewick {
namespace {

using test::BmpSpec;
using test::BuildBmp;
using test::TempDir;
using test::WriteBytes;

constexpr long kBoundKib = 16 * 1024;

struct ProbeResult {
  std::string outcome;
  long peakRiseKib = -1;
};

ProbeResult Probe(const std::string& mode, const std::string& path) {
  // Under AddressSanitizer freed blocks wait in a quarantine (256 MiB by default) that counts in
  // the resident size: kept to 4 MiB, the peak measures the code, not the sanitizer's keeping.
  const std::string command = "ASAN_OPTIONS=quarantine_size_mb=4${ASAN_OPTIONS:+:$ASAN_OPTIONS} " +
                              std::string(BRINDLEWICK_MEMORY_PROBE) + " " + mode + " '" + path + "'";
  ProbeResult r;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return r;
  char line[256];
  if (std::fgets(line, sizeof line, out) != nullptr) r.outcome = std::string(line, std::strcspn(line, "\n"));
  if (std::fgets(line, sizeof line, out) != nullptr) r.peakRiseKib = std::stol(line);
  EXPECT_EQ(pclose(out), 0) << command;
  return r;
}

// Converts and decodes `path`, each in a probe of its own: each gives its expected outcome
// and stays within the bound. `name` labels the figures printed.
void ExpectWithinTheBound(const std::string& name, const std::string& path, const char* converted, const char* decoded) {
  for (const auto& [mode, expected] : {std::pair{"convert", converted}, std::pair{"decode", decoded}}) {
    const ProbeResult r = Probe(mode, path);
    std::printf("[ measured ] %s %s: %s, peak +%ld KiB\n", name.c_str(), mode, r.outcome.c_str(), r.peakRiseKib);
    EXPECT_EQ(r.outcome, expected) << mode;
    EXPECT_GE(r.peakRiseKib, 0) << mode;
    EXPECT_LT(r.peakRiseKib, kBoundKib) << mode;
  }
}

BmpSpec Rle8(int width, int height, std::vector<uint8_t> stream) {
  BmpSpec s;
  s.width = width;
  s.height = height;
  s.bitsPerPixel = 8;
  s.compression = 1;
  s.palette = {0x000000, 0xFFFFFF};
  s.pixels = std::move(stream);
  return s;
}

// Every row of a 128 x 64 picture gets runs of 255 pixels (twice its width) before its end of
// line, and one literal run that claims more bytes than follow.
std::vector<uint8_t> RunsPastEveryRow() {
  std::vector<uint8_t> stream;
  for (int row = 0; row < 64; ++row) stream.insert(stream.end(), {255, 0, 255, 1, 0, 0});
  stream.insert(stream.end(), {0, 255, 7, 7});
  return stream;
}

struct HugeClaim {
  const char* name;
  BmpSpec picture;
  const char* converted;  // ConvertBitmapFile's outcome
  const char* decoded;    // ReadBmp's outcome
};

std::vector<HugeClaim> HugeClaims() {
  BmpSpec huge32;
  huge32.width = 30000, huge32.height = 30000, huge32.bitsPerPixel = 32;
  huge32.pixels.assign(200 - 54, 0x80);  // 200 bytes in all
  BmpSpec claim5000 = huge32;
  claim5000.width = 5000, claim5000.height = 5000, claim5000.bitsPerPixel = 24;
  BmpSpec colourCount;
  colourCount.width = 8, colourCount.height = 8, colourCount.bitsPerPixel = 8;
  colourCount.coloursUsed = 0x80000000u;
  colourCount.pixels.assign(64, 1);
  BmpSpec fuzzFound;  // found by fuzz_bmp_reader: 118 MiB of ARGB for 202 bytes
  fuzzFound.kind = test::HeaderKind::kV4;
  fuzzFound.width = 10, fuzzFound.height = 2949122, fuzzFound.bitsPerPixel = 32, fuzzFound.compression = 3;
  fuzzFound.redMask = 0x3FF00000, fuzzFound.greenMask = 0xFFC00, fuzzFound.blueMask = 0x3FF;
  fuzzFound.pixels.assign(80, 0);

  return {
      {"30000x30000_rgb32_in_200_bytes", huge32, "too large", "Out of memory"},
      {"5000x5000_rgb24_in_200_bytes", claim5000, "too large", "Out of memory"},
      {"10x2949122_rgb32_in_202_bytes", fuzzFound, "too large", "Out of memory"},
      {"colour_table_of_2_pow_31", colourCount, "Stream read error", "Stream read error"},
      {"rle8_runs_past_every_row", Rle8(128, 64, RunsPastEveryRow()), "converted", "decoded"},
      // A delta 255 rows up leaves the picture; the runs after it must go nowhere.
      {"rle8_delta_past_the_picture", Rle8(128, 64, {255, 0, 0, 2, 255, 255, 255, 1, 255, 1, 0, 0, 0, 1}),
       "converted", "decoded"},
      {"rle8_claiming_30000x30000", Rle8(30000, 30000, {255, 0, 0, 0, 0, 1}), "too large", "Out of memory"},
  };
}

TEST(MemoryBound, HugeClaimsStayWithin16MiBOfTheStart) {
  TempDir dir;
  for (const HugeClaim& c : HugeClaims()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".bmp");
    WriteBytes(path, BuildBmp(c.picture));
    ExpectWithinTheBound(c.name, path, c.converted, c.decoded);
  }
}

// An 8 x 8 picture padded with a hole to 3 GiB costs what the picture alone costs.
TEST(MemoryBound, SmallPictureInAHugeFileStaysWithinTheBound) {
  TempDir dir;
  const std::string path = dir / "padded.bmp";
  WriteBytes(path, test::Rgb24Bmp(8, 8, [](int x, int y) { return (x + y) % 2 == 0 ? 0u : 0xFFFFFFu; }));
  std::filesystem::resize_file(path, uint64_t{3} << 30);
  ExpectWithinTheBound("8x8_padded_to_3_GiB", path, "converted", "decoded");
}

// PNG and GIF headers that claim far more than a sprite, with little or nothing behind them,
// and the largest PNG pictures decoded at all, at 8 and 16 bits a sample.
TEST(MemoryBound, PngAndGifClaimsStayWithin16MiBOfTheStart) {
  const auto pngHeaderOnly = [](uint32_t width, uint32_t height) {
    test::PngSpec spec = test::Png(width, height, 8, 6, {});
    return test::BuildPng(spec);
  };
  // Compressed as a paint program would, so that the file is small and what is measured is
  // the decoding.
  const auto largestPng = [](uint8_t depth) {
    const std::size_t rowBytes = 1024 * 4 * depth / 8;
    std::vector<uint8_t> raw;
    for (int row = 0; row < 1024; ++row) {
      raw.push_back(0);  // filter: none
      raw.insert(raw.end(), rowBytes, 0x55);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> compressed(size);
    EXPECT_EQ(compress(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    compressed.resize(size);
    std::vector<uint8_t> file = test::kPngSignature;
    for (const auto& chunk : {test::PngChunk("IHDR", test::PngHeaderData(1024, 1024, depth, 6)),
                              test::PngChunk("IDAT", compressed), test::PngChunk("IEND", {})})
      file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
  };
  test::GifSpec hugeScreen;
  hugeScreen.width = hugeScreen.height = 65535;
  test::GifSpec hugeFrame;
  hugeFrame.width = hugeFrame.height = 8;
  hugeFrame.frames = {test::Frame(0, 0, 4096, 4096, {0, 1, 0, 1})};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* converted;
    const char* decoded;
  };
  const std::vector<Case> cases = {
      {"png_2147483647_square_header", pngHeaderOnly(0x7FFFFFFF, 0x7FFFFFFF), "too large", "Out of memory"},
      {"png_30000x30000_header", pngHeaderOnly(30000, 30000), "too large", "Out of memory"},
      {"png_largest_decoded_8bit", largestPng(8), "too large", "decoded"},
      {"png_largest_decoded_16bit", largestPng(16), "too large", "decoded"},
      {"gif_65535x65535_screen", test::BuildGif(hugeScreen), "too large", "Out of memory"},
      {"gif_4096x4096_frame_of_4_pixels", test::BuildGif(hugeFrame), "the GIF file is damaged: its compressed image data is not valid",
       "the GIF file is damaged: its compressed image data is not valid"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    WriteBytes(path, c.bytes);
    ExpectWithinTheBound(c.name, path, c.converted, c.decoded);
  }
}

// A PNG picture followed by a 3 GiB hole after its end chunk, one with a 256 MiB text chunk
// (zeros, with its right CRC) before its image data, and a GIF picture followed by a 3 GiB hole
// after its first frame: only what gives the pixels is kept.
TEST(MemoryBound, SmallPngAndGifInHugeFilesStayWithinTheBound) {
  TempDir dir;
  const std::vector<uint8_t> png = test::BuildPng({});
  WriteBytes(dir / "padded.png", png);
  std::filesystem::resize_file(dir / "padded.png", uint64_t{3} << 30);

  // The signature and IHDR (33 bytes), a tEXt chunk of zeros, then the rest of the picture.
  constexpr uint32_t kTextLength = 256u << 20;
  std::vector<uint8_t> head(png.begin(), png.begin() + 33);
  test::PutBe32(head, kTextLength);
  head.insert(head.end(), {'t', 'E', 'X', 't'});
  WriteBytes(dir / "text.png", head);
  std::filesystem::resize_file(dir / "text.png", head.size() + kTextLength);
  const std::vector<uint8_t> zeros(1 << 20, 0);
  uint32_t crc = Crc32(std::span<const uint8_t>(head.data() + head.size() - 4, 4));
  for (uint32_t done = 0; done < kTextLength; done += zeros.size()) crc = Crc32(zeros, crc);
  std::vector<uint8_t> tail;
  test::PutBe32(tail, crc);
  tail.insert(tail.end(), png.begin() + 33, png.end());
  std::ofstream(dir / "text.png", std::ios::binary | std::ios::app).write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));

  std::vector<uint8_t> gif = test::BuildGif({});
  gif.pop_back();  // the trailer: the hole follows the frame
  WriteBytes(dir / "padded.gif", gif);
  std::filesystem::resize_file(dir / "padded.gif", uint64_t{3} << 30);

  for (const char* name : {"padded.png", "text.png", "padded.gif"}) {
    SCOPED_TRACE(name);
    ExpectWithinTheBound(name, dir / name, "converted", "decoded");
  }
}

// The probe sees real memory: a picture that really needs more, 2048 x 2048 at 8 bits
// (4 MiB read, 16 MiB of ARGB), goes over the bound.
TEST(MemoryBound, TheProbeSeesAPictureThatNeedsMore) {
  TempDir dir;
  BmpSpec s;
  s.width = 2048, s.height = 2048, s.bitsPerPixel = 8;
  s.palette = {0x000000, 0xFFFFFF};
  s.pixels.assign(2048 * 2048, 1);
  WriteBytes(dir / "big.bmp", BuildBmp(s));
  const ProbeResult r = Probe("decode", dir / "big.bmp");
  EXPECT_EQ(r.outcome, "decoded");
  EXPECT_GT(r.peakRiseKib, kBoundKib);
}

}  // namespace
}  // namespace brindlewick
