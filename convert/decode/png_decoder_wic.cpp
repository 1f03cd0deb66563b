// PNG pixels decoded by the Windows Imaging Component, from the file in memory.

#include <vector>

#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/decode/png_decoder.h"
#include "convert/decode/wic_image_win32.h"

namespace brindlewick {

const bool kPngDecoderChecksCrcs = true;  // as far as we know: it is not told otherwise

namespace {

constexpr const char* kNotValid = messages::kPngImageDataNotValid;

// The frame's pixels in `format`, `Sample` wide, four samples to a pixel.
template <typename Sample>
std::vector<Sample> CopyAs(const WicFrame& wic, const WICPixelFormatGUID& format, const PngHeader& header) {
  ComPtr<IWICFormatConverter> converter;
  CheckWic(wic.factory->CreateFormatConverter(&converter), kNotValid);
  CheckWic(converter->Initialize(wic.frame.Get(), format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                 WICBitmapPaletteTypeCustom),
           kNotValid);
  const auto pixels = static_cast<std::size_t>(header.width * header.height);
  std::vector<Sample> samples(pixels * 4);
  const auto stride = static_cast<UINT>(header.width * 4 * sizeof(Sample));
  CheckWic(converter->CopyPixels(nullptr, stride, static_cast<UINT>(samples.size() * sizeof(Sample)),
                                 reinterpret_cast<BYTE*>(samples.data())),
           kNotValid);
  return samples;
}

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }

// 16-bit pictures as the decoder gives them (WIC's format converter does not reach 64-bit RGBA
// everywhere): grey, RGB or RGBA, expanded to 0xAARRGGBB from each sample's high byte.
void CopySixteenBit(const WicFrame& wic, const PngHeader& header, Bitmap& picture) {
  WICPixelFormatGUID format{};
  CheckWic(wic.frame->GetPixelFormat(&format), kNotValid);
  std::size_t channels = 0;
  if (format == GUID_WICPixelFormat16bppGray) channels = 1;
  if (format == GUID_WICPixelFormat48bppRGB) channels = 3;
  if (format == GUID_WICPixelFormat64bppRGBA) channels = 4;
  if (channels == 0) {  // anything else, converted
    const std::vector<uint16_t> rgba = CopyAs<uint16_t>(wic, GUID_WICPixelFormat64bppRGBA, header);
    channels = 4;
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
      const uint16_t* s = &rgba[i * 4];
      picture.argb[i] = Argb(s[0] >> 8, s[1] >> 8, s[2] >> 8, s[3] >> 8);
    }
    return;
  }
  std::vector<uint16_t> samples(picture.argb.size() * channels);
  const auto stride = static_cast<UINT>(static_cast<std::size_t>(header.width) * channels * 2);
  CheckWic(wic.frame->CopyPixels(nullptr, stride, static_cast<UINT>(samples.size() * 2), reinterpret_cast<BYTE*>(samples.data())),
           kNotValid);
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    const uint16_t* s = &samples[i * channels];
    const uint32_t r = s[0] >> 8;
    picture.argb[i] = channels == 1 ? Argb(r, r, r, 0xFF)
                      : channels == 3 ? Argb(r, s[1] >> 8, s[2] >> 8, 0xFF)
                                      : Argb(r, s[1] >> 8, s[2] >> 8, s[3] >> 8);
  }
}

// Row `y` of the frame, converted to `format` (four 8-bit or 16-bit samples a pixel) when it is
// not already in it.
template <typename Sample>
void CopyRow(IWICBitmapSource* source, const PngHeader& header, int64_t y, std::vector<Sample>& samples) {
  const WICRect rect{0, static_cast<INT>(y), static_cast<INT>(header.width), 1};
  CheckWic(source->CopyPixels(&rect, static_cast<UINT>(samples.size() * sizeof(Sample)),
                              static_cast<UINT>(samples.size() * sizeof(Sample)), reinterpret_cast<BYTE*>(samples.data())),
           kNotValid);
}

}  // namespace

void DecodePngRows(std::span<const uint8_t> file, const PngHeader& header, int64_t rows, const PngRowVisitor& row) {
  const ComScope com;
  const WicFrame wic = OpenWicFrame(file, GUID_ContainerFormatPng, kNotValid);
  UINT width = 0, height = 0;
  CheckWic(wic.frame->GetSize(&width, &height), kNotValid);
  if (width != header.width || height != header.height) throw ConvertError(kNotValid);
  const auto count = static_cast<std::size_t>(header.width);
  std::vector<uint32_t> pixels(count);
  // 16-bit pictures as they are stored, when WIC gives them so (as CopySixteenBit), else
  // converted; 8-bit ones to BGRA.
  WICPixelFormatGUID stored{};
  CheckWic(wic.frame->GetPixelFormat(&stored), kNotValid);
  std::size_t channels = 4;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (header.bitDepth == 16) {
    format = GUID_WICPixelFormat64bppRGBA;
    if (stored == GUID_WICPixelFormat16bppGray) channels = 1;
    if (stored == GUID_WICPixelFormat48bppRGB) channels = 3;
    if (channels != 4 || stored == GUID_WICPixelFormat64bppRGBA) format = stored;
  }
  ComPtr<IWICBitmapSource> source = wic.frame;
  if (format != stored) {
    ComPtr<IWICFormatConverter> converter;
    CheckWic(wic.factory->CreateFormatConverter(&converter), kNotValid);
    CheckWic(converter->Initialize(wic.frame.Get(), format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom),
             kNotValid);
    source = converter;
  }
  std::vector<uint8_t> bytes(header.bitDepth == 16 ? 0 : count * 4);
  std::vector<uint16_t> samples(header.bitDepth == 16 ? count * channels : 0);
  for (int64_t y = 0; y < rows; ++y) {
    if (header.bitDepth == 16) {
      CopyRow(source.Get(), header, y, samples);
      for (std::size_t i = 0; i < count; ++i) {
        const uint16_t* s = &samples[i * channels];
        const uint32_t r = s[0] >> 8;
        pixels[i] = channels == 1 ? Argb(r, r, r, 0xFF)
                    : channels == 3 ? Argb(r, s[1] >> 8, s[2] >> 8, 0xFF)
                                    : Argb(r, s[1] >> 8, s[2] >> 8, s[3] >> 8);
      }
    } else {
      CopyRow(source.Get(), header, y, bytes);
      for (std::size_t i = 0; i < count; ++i) pixels[i] = Argb(bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4], bytes[i * 4 + 3]);
    }
    row(y, pixels);
  }
}

Bitmap DecodePngPixels(std::span<const uint8_t> file, const PngHeader& header) {
  const ComScope com;
  const WicFrame wic = OpenWicFrame(file, GUID_ContainerFormatPng, kNotValid);
  UINT width = 0, height = 0;
  CheckWic(wic.frame->GetSize(&width, &height), kNotValid);
  if (width != header.width || height != header.height) throw ConvertError(kNotValid);

  Bitmap picture;
  picture.width = header.width;
  picture.height = header.height;
  const auto pixels = static_cast<std::size_t>(header.width * header.height);
  picture.argb.resize(pixels);
  // 16-bit samples are fetched whole and cut to their high byte here, as on every platform.
  if (header.bitDepth == 16) {
    CopySixteenBit(wic, header, picture);
  } else {
    const std::vector<uint8_t> bgra = CopyAs<uint8_t>(wic, GUID_WICPixelFormat32bppBGRA, header);
    for (std::size_t i = 0; i < pixels; ++i) {
      const uint8_t* s = &bgra[i * 4];
      picture.argb[i] = Argb(s[2], s[1], s[0], s[3]);
    }
  }
  return picture;
}

}  // namespace brindlewick
