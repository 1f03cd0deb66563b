// ConvertBitmapFile against the floor of its file work, and its cost as pictures grow.

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/bench_pictures.h"
#include "bench/floor_work.h"
#include "convert/conversion.h"
#include "convert/decode/png_chunks.h"
#include "tests/support/temp_dir.h"

namespace brindlewick::bench {
namespace {

using test::TempDir;

// Writes `bytes` as `name` in `folder` and returns its path.
std::string Write(const TempDir& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder / name;
  test::WriteBytes(path, bytes);
  return path;
}

void BM_ConvertBitmapFile(benchmark::State& state) {
  TempDir folder;
  const std::string picture = Write(folder, "pic.bmp", BenchPicture(128, 64, static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(ConvertBitmapFile(picture));
}
BENCHMARK(BM_ConvertBitmapFile)->ArgName("bpp")->Arg(1)->Arg(8)->Arg(24);

void BM_Floor(benchmark::State& state) {
  TempDir folder;
  const std::string picture = Write(folder, "pic.bmp", BenchPicture(128, 64, static_cast<int>(state.range(0))));
  const std::string output = SpriteFileName(picture);
  for (auto _ : state) FloorWork(picture, output);
}
BENCHMARK(BM_Floor)->ArgName("bpp")->Arg(1)->Arg(8)->Arg(24);

// Time per picture from 1 x 1 to 128 x 64 at 24 bits per pixel: the pixel count grows 8192-fold.
void BM_ConvertBySize(benchmark::State& state) {
  TempDir folder;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::string picture = Write(folder, "pic.bmp", BenchPicture(width, height, 24));
  for (auto _ : state) benchmark::DoNotOptimize(ConvertBitmapFile(picture));
  state.counters["pixels"] = width * height;
}
BENCHMARK(BM_ConvertBySize)->ArgNames({"w", "h"})->Args({1, 1})->Args({8, 8})->Args({32, 16})->Args({64, 32})->Args({128, 64});

// The in-memory part alone (no file work), to show where the time goes.
void BM_ConvertInMemory(benchmark::State& state) {
  const std::vector<uint8_t> picture = BenchPicture(128, 64, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ConvertBitmapBytes(picture));
}
BENCHMARK(BM_ConvertInMemory)->ArgName("bpp")->Arg(1)->Arg(8)->Arg(16)->Arg(24)->Arg(32);

// The benchmark picture as a paint program saves a sprite: RGBA, white made transparent,
// compressed (as bench/make_png_pictures.py makes it for the whole-process comparison).
std::vector<uint8_t> RgbaPngSprite() {
  const std::vector<uint8_t> bmp = BenchPicture(128, 64, 24);
  MemoryFile file(bmp);
  const Bitmap picture = ReadPicture(file);
  std::vector<uint8_t> raw;
  for (int64_t y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    for (int64_t x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.argb[static_cast<std::size_t>(y * picture.width + x)];
      const bool white = (p & 0xFFFFFF) == 0xFFFFFF;
      raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(white ? 0 : 255)});
    }
  }
  std::vector<uint8_t> deflated(compressBound(raw.size()));
  uLongf size = deflated.size();
  if (compress2(deflated.data(), &size, raw.data(), raw.size(), 6) != Z_OK) std::abort();
  deflated.resize(size);
  std::vector<uint8_t> png(kPngSignature.begin(), kPngSignature.end());
  std::vector<uint8_t> header;
  AppendBe32(header, static_cast<uint32_t>(picture.width));
  AppendBe32(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  AppendPngChunk(png, "IHDR", header);
  AppendPngChunk(png, "IDAT", deflated);
  AppendPngChunk(png, "IEND", {});
  return png;
}

void BM_ConvertPngInMemory(benchmark::State& state) {
  const std::vector<uint8_t> picture = RgbaPngSprite();
  for (auto _ : state) benchmark::DoNotOptimize(ConvertPictureBytes(picture));
}
BENCHMARK(BM_ConvertPngInMemory);

// The in-memory part under each reduction option, against the default rule (option 0), which
// also counts what the warnings need.
ReductionOptions OptionNumbered(int64_t number) {
  ReductionOptions options;
  if (number == 1) options.threshold = 128;
  if (number == 2) options.dither = DitherMethod::kFloydSteinberg;
  if (number == 3) options.dither = DitherMethod::kAtkinson;
  if (number == 4) options.dither = DitherMethod::kOrdered;
  if (number == 5) options.invert = true;
  return options;
}

void BM_ConvertInMemoryWithOption(benchmark::State& state) {
  const std::vector<uint8_t> picture = BenchPicture(128, 64, 24);
  const ReductionOptions options = OptionNumbered(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ConvertBitmapBytes(picture, options));
}
BENCHMARK(BM_ConvertInMemoryWithOption)->ArgName("option")->DenseRange(0, 5);

}  // namespace
}  // namespace brindlewick::bench
