#include "convert/decode/picture_reader.h"

#include <algorithm>
#include <cstring>

#include "convert/common/convert_error.h"
#include "convert/decode/gif_animation.h"
#include "convert/decode/gif_layout.h"
#include "convert/decode/gif_reader.h"
#include "convert/common/messages.h"
#include "convert/decode/png_chunks.h"
#include "convert/decode/picture_rows.h"
#include "convert/decode/png_decoder.h"
#include "convert/decode/png_palette.h"

namespace brindlewick {

PictureFormat DetectPictureFormat(InputFile& file) {
  const std::vector<uint8_t> head = file.ReadAt(0, 16);
  if (LooksLikePng(head)) return PictureFormat::kPng;
  if (head.size() >= 3 && std::memcmp(head.data(), "GIF", 3) == 0) return PictureFormat::kGif;
  return PictureFormat::kBmp;
}

PictureSource::PictureSource(InputFile& file, Formats formats)
    : file_(file), format_(formats == Formats::kAny ? DetectPictureFormat(file) : PictureFormat::kBmp) {
  switch (format_) {
    case PictureFormat::kPng: {
      png_ = ReadPngHeader(file_);
      size_ = {png_.width, png_.height};
      break;
    }
    case PictureFormat::kGif: {
      const GifScreen screen = ReadGifScreen(file_.ReadAt(0, kGifScreenBytes));
      size_ = {screen.width, screen.height};
      break;
    }
    case PictureFormat::kBmp:
      bmp_ = std::make_unique<const BmpPicture>(file_);
      size_ = {bmp_->width(), bmp_->height()};
      break;
  }
}

PictureSource::~PictureSource() = default;

Bitmap PictureSource::Decode() const {
  switch (format_) {
    case PictureFormat::kPng: {
      if (static_cast<uint64_t>(size_.width) * static_cast<uint64_t>(size_.height) > kMaxPngPixels) {
        throw ConvertError(messages::kOutOfMemory);
      }
      const PngImage image = ReadPngImage(file_, png_, kPngDecoderChecksCrcs);
      Bitmap picture = DecodePngPixels(image.bytes, image.header);
      if (image.pastPalette) RefusePixelsPastPalette(picture, *image.pastPalette);
      return picture;
    }
    case PictureFormat::kGif:
      return ReadGif(file_);
    case PictureFormat::kBmp:
      break;
  }
  return bmp_->Decode();
}

std::optional<std::array<uint32_t, 2>> PictureSource::ReadRows(int64_t first, int64_t count,
                                                               const RowVisitor& row) const {
  if (size_.width > kMaxRowPixels) throw ConvertError(messages::kOutOfMemory);
  if (format_ == PictureFormat::kPng && !png_.interlaced) {
    const PngImage image = ReadPngImage(file_, png_, kPngDecoderChecksCrcs);
    DecodePngRows(image.bytes, image.header, first + count, [&](int64_t y, std::span<const uint32_t> pixels) {
      if (y < first) return;
      if (image.pastPalette) RefusePixelsPastPalette(pixels, *image.pastPalette);
      row(Row{y, pixels, {}});
    });
    return std::nullopt;
  }
  std::optional<std::array<uint32_t, 2>> colours;
  // The rows of `band`, a picture of the whole width whose top row is `firstRow`, that are
  // asked for.
  const auto rowsOf = [&](const Bitmap& band, int64_t firstRow) {
    int64_t y = firstRow;
    ForEachPictureRow(band, [&](std::span<const uint32_t> argb, std::span<const uint8_t> index) {
      if (y >= first && y < first + count) row(Row{y, argb, index});
      ++y;
    });
    if (band.oneBit) colours = band.oneBit->colours;
  };
  if (format_ == PictureFormat::kBmp) {
    bmp_->ForEachBand(first, count, rowsOf);
  } else {
    rowsOf(Decode(), 0);
  }
  return colours;
}

void PictureSource::ForEachFrame(const std::function<void(const Bitmap&)>& shown) const {
  if (format_ == PictureFormat::kGif) {
    ForEachGifFrame(file_, shown);
  } else {
    shown(Decode());
  }
}

std::size_t PictureSource::FrameCount() const {
  if (format_ != PictureFormat::kGif) return 1;
  // The walk stops where this much of the file has been read: enough for any animation worth
  // the warning, so that a file of gigabytes costs the warning no more.
  constexpr uint64_t kCountedBytes = uint64_t{8} << 20;
  // A small file, already read whole, is walked where it lies.
  std::vector<uint8_t> kept;
  MemoryFile counted(file_.BytesAt(0, static_cast<std::size_t>(std::min(file_.Size(), kCountedBytes)), kept));
  std::size_t count = 0;
  try {
    GifFrameWalker walker(counted);
    GifFrame frame;
    while (walker.Next(frame)) ++count;
  } catch (...) {
    // A fault after the first frame is the converted frame's business no more than the rest.
  }
  return count;
}

}  // namespace brindlewick
