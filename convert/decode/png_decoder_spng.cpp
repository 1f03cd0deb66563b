// PNG pixels decoded by libspng, from the file in memory.

#include <spng.h>

#include <bit>
#include <memory>
#include <vector>

#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/decode/byte_shuffle.h"
#include "convert/decode/png_decoder.h"

namespace brindlewick {

const bool kPngDecoderChecksCrcs = false;  // told so in OpenContext

namespace {

// Ancillary chunks libspng keeps (text, profiles): a file may hold a great many of them.
constexpr std::size_t kChunkSizeLimit = std::size_t{1} << 20;
constexpr std::size_t kChunkCacheLimit = std::size_t{4} << 20;

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

void Check(int result) {
  if (result == SPNG_EMEM) throw ConvertError(messages::kOutOfMemory);
  if (result != 0) throw ConvertError(messages::kPngImageDataNotValid);
}

// Decodes into `out`, `size` bytes: red, green, blue, alpha samples in the machine's byte order.
void DecodeInto(spng_ctx* ctx, int format, void* out, std::size_t size) {
  std::size_t needed = 0;
  Check(spng_decoded_image_size(ctx, format, &needed));
  if (needed != size) throw ConvertError(messages::kPngImageDataNotValid);
  Check(spng_decode_image(ctx, out, size, format, SPNG_DECODE_TRNS));
}

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }

using Context = std::unique_ptr<spng_ctx, ContextFree>;

Context OpenContext(std::span<const uint8_t> file, const PngHeader& header) {
  Context ctx(spng_ctx_new(0));
  if (!ctx) throw ConvertError(messages::kOutOfMemory);
  // Every checksum has been checked already, by ReadPngImage.
  Check(spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE));
  Check(spng_set_chunk_limits(ctx.get(), kChunkSizeLimit, kChunkCacheLimit));
  Check(spng_set_image_limits(ctx.get(), static_cast<uint32_t>(header.width), static_cast<uint32_t>(header.height)));
  Check(spng_set_png_buffer(ctx.get(), file.data(), file.size()));
  return ctx;
}

#ifdef BRINDLEWICK_X86_SHUFFLE
// Four pixels a step by one byte shuffle, red and blue swapped in each; returns how many were
// done, a multiple of 4.
__attribute__((target("ssse3"))) std::size_t ShuffleToArgb(std::span<uint32_t> pixels) {
  const __m128i swap = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  std::size_t x = 0;
  for (; x + 4 <= pixels.size(); x += 4) {
    auto* four = reinterpret_cast<__m128i*>(pixels.data() + x);
    _mm_storeu_si128(four, _mm_shuffle_epi8(_mm_loadu_si128(four), swap));
  }
  return x;
}
#endif

// Red, green, blue, alpha bytes in place, rearranged into words of 0xAARRGGBB: where the
// processor has SSSE3's byte shuffle (asked once), four at a time by it, the rest by words.
void BytesToArgb(std::span<uint32_t> pixels) {
#ifdef BRINDLEWICK_X86_SHUFFLE
  if (HasByteShuffle()) pixels = pixels.subspan(ShuffleToArgb(pixels));
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // Read as a little-endian word the bytes are 0xAABBGGRR: swapping red and blue is one
    // loop of word operations, which vectorises.
    for (uint32_t& pixel : pixels) pixel = (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
  } else {
    for (uint32_t& pixel : pixels) {
      const auto* s = reinterpret_cast<const uint8_t*>(&pixel);
      pixel = Argb(s[0], s[1], s[2], s[3]);
    }
  }
}

// 16-bit samples cut to their high byte, not left to the decoder's own scaling, so that every
// platform's decoder gives the same 8 bits.
void SamplesToArgb(std::span<const uint16_t> samples, std::span<uint32_t> pixels) {
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const uint16_t* s = &samples[i * 4];
    pixels[i] = Argb(s[0] >> 8, s[1] >> 8, s[2] >> 8, s[3] >> 8);
  }
}

}  // namespace

void DecodePngRows(std::span<const uint8_t> file, const PngHeader& header, int64_t rows, const PngRowVisitor& row) {
  const Context ctx = OpenContext(file, header);
  const bool wide = header.bitDepth == 16;
  const auto width = static_cast<std::size_t>(header.width);
  std::vector<uint32_t> pixels(width);
  std::vector<uint16_t> samples(wide ? width * 4 : 0);
  Check(spng_decode_image(ctx.get(), nullptr, 0, wide ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
  for (int64_t y = 0; y < rows; ++y) {
    const int result = wide ? spng_decode_row(ctx.get(), samples.data(), samples.size() * 2)
                            : spng_decode_row(ctx.get(), pixels.data(), pixels.size() * 4);
    // The last row ends the image: SPNG_EOI with it, not an error.
    if (result != SPNG_EOI || y + 1 != header.height) Check(result);
    if (wide) {
      SamplesToArgb(samples, pixels);
    } else {
      BytesToArgb(pixels);
    }
    row(y, pixels);
  }
}

Bitmap DecodePngPixels(std::span<const uint8_t> file, const PngHeader& header) {
  const Context ctx = OpenContext(file, header);

  Bitmap picture;
  picture.width = header.width;
  picture.height = header.height;
  const auto pixels = static_cast<std::size_t>(header.width * header.height);
  picture.argb.resize(pixels);
  // 16-bit samples are decoded as they are and cut to their high byte here, not left to the
  // decoder's own scaling, so that every platform's decoder gives the same 8 bits.
  if (header.bitDepth == 16) {
    std::vector<uint16_t> samples(pixels * 4);
    DecodeInto(ctx.get(), SPNG_FMT_RGBA16, samples.data(), samples.size() * 2);
    SamplesToArgb(samples, picture.argb);
  } else {
    // Straight into the picture, rearranged in place.
    DecodeInto(ctx.get(), SPNG_FMT_RGBA8, picture.argb.data(), pixels * 4);
    BytesToArgb(picture.argb);
  }
  return picture;
}

}  // namespace brindlewick
