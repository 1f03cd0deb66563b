#include "convert/picture_reader.h"

#include <cstring>

#include "convert/bmp_reader.h"
#include "convert/convert_error.h"
#include "convert/gif_layout.h"
#include "convert/gif_reader.h"
#include "convert/messages.h"
#include "convert/png_chunks.h"
#include "convert/png_decoder.h"

namespace brindlewick {

PictureFormat DetectPictureFormat(InputFile& file) {
  const std::vector<uint8_t> head = file.ReadAt(0, 16);
  if (LooksLikePng(head)) return PictureFormat::kPng;
  if (head.size() >= 3 && std::memcmp(head.data(), "GIF", 3) == 0) return PictureFormat::kGif;
  return PictureFormat::kBmp;
}

PictureSize ReadPictureSize(InputFile& file) {
  switch (DetectPictureFormat(file)) {
    case PictureFormat::kPng: {
      const PngHeader header = ReadPngHeader(file);
      return {header.width, header.height};
    }
    case PictureFormat::kGif: {
      const GifScreen screen = ReadGifScreen(file.ReadAt(0, kGifScreenBytes));
      return {screen.width, screen.height};
    }
    case PictureFormat::kBmp:
      break;
  }
  const BmpPicture picture(file);
  return {picture.width(), picture.height()};
}

Bitmap ReadPicture(InputFile& file) {
  switch (DetectPictureFormat(file)) {
    case PictureFormat::kPng: {
      const PngHeader header = ReadPngHeader(file);
      if (static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height) > kMaxPngPixels) {
        throw ConvertError(messages::kOutOfMemory);
      }
      const PngImage image = ReadPngImage(file);
      return DecodePngPixels(image.bytes, image.header);
    }
    case PictureFormat::kGif:
      return ReadGif(file);
    case PictureFormat::kBmp:
      break;
  }
  return BmpPicture(file).Decode();
}

}  // namespace brindlewick
