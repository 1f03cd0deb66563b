#include "convert/picture_reader.h"

#include <cstring>

#include "convert/convert_error.h"
#include "convert/gif_layout.h"
#include "convert/gif_reader.h"
#include "convert/png_chunks.h"
#include "convert/png_decoder.h"

namespace brindlewick {

PictureFormat DetectPictureFormat(std::span<const uint8_t> file) {
  if (LooksLikePng(file)) return PictureFormat::kPng;
  if (file.size() >= 3 && std::memcmp(file.data(), "GIF", 3) == 0) return PictureFormat::kGif;
  return PictureFormat::kBmp;
}

PictureSize ReadPictureSize(std::span<const uint8_t> file) {
  switch (DetectPictureFormat(file)) {
    case PictureFormat::kPng: {
      const PngHeader header = ReadPngHeader(file);
      return {header.width, header.height};
    }
    case PictureFormat::kGif: {
      const GifScreen screen = ReadGifScreen(file);
      return {screen.width, screen.height};
    }
    case PictureFormat::kBmp:
      break;
  }
  const BmpHeader header = ReadBmpHeader(file);
  return {header.width, header.height};
}

Bitmap ReadPicture(std::span<const uint8_t> file) {
  switch (DetectPictureFormat(file)) {
    case PictureFormat::kPng: {
      const PngHeader header = CheckPngChunks(file);
      if (static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height) > kMaxPngPixels) {
        throw ConvertError(messages::kOutOfMemory);
      }
      return DecodePngPixels(file, header);
    }
    case PictureFormat::kGif:
      return ReadGif(file);
    case PictureFormat::kBmp:
      break;
  }
  return ReadBmp(file);
}

}  // namespace brindlewick
