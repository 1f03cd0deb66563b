// PNG pixels decoded by libspng, from the file in memory straight into the picture's buffer.

#include <spng.h>

#include <memory>

#include "convert/convert_error.h"
#include "convert/png_decoder.h"

namespace brindlewick {
namespace {

// Ancillary chunks libspng keeps (text, profiles): a file may hold a great many of them.
constexpr std::size_t kChunkSizeLimit = std::size_t{1} << 20;
constexpr std::size_t kChunkCacheLimit = std::size_t{4} << 20;

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

void Check(int result) {
  if (result == SPNG_EMEM) throw ConvertError(messages::kOutOfMemory);
  if (result != 0) throw ConvertError(messages::PngImageDataNotValid(spng_strerror(result)));
}

}  // namespace

Bitmap DecodePngPixels(std::span<const uint8_t> file, const PngHeader& header) {
  const std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
  if (!ctx) throw ConvertError(messages::kOutOfMemory);
  // The checksums have been checked already, every one of them.
  Check(spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE));
  Check(spng_set_chunk_limits(ctx.get(), kChunkSizeLimit, kChunkCacheLimit));
  Check(spng_set_image_limits(ctx.get(), static_cast<uint32_t>(header.width), static_cast<uint32_t>(header.height)));
  Check(spng_set_png_buffer(ctx.get(), file.data(), file.size()));

  Bitmap picture;
  picture.width = header.width;
  picture.height = header.height;
  picture.sourceBitsPerPixel = 32;
  picture.argb.resize(static_cast<std::size_t>(header.width * header.height));
  // Red, green, blue, alpha bytes, then rearranged in place into 0xAARRGGBB words.
  std::size_t size = 0;
  Check(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size));
  if (size != picture.argb.size() * 4) throw ConvertError(messages::PngImageDataNotValid("unexpected size"));
  Check(spng_decode_image(ctx.get(), picture.argb.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
  for (uint32_t& pixel : picture.argb) {
    const auto* rgba = reinterpret_cast<const uint8_t*>(&pixel);
    pixel = (uint32_t{rgba[3]} << 24) | (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2];
  }
  return picture;
}

}  // namespace brindlewick
