// Fuzz target: the BMP reader on any bytes. ReadBmpHeader, then DecodeBmpPixels and
// ReduceToMonochrome when the header is accepted. The only way out is a decoded picture or a
// ConvertError with one of the reader's own texts; anything else aborts.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "convert/bmp_reader.h"
#include "convert/convert_error.h"
#include "convert/monochrome.h"
#include "convert/row_stride.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsReaderMessage(const char* text) {
  using namespace brindlewick::messages;
  for (const char* known : {kBitmapNotValid, kStreamReadError, kOutOfMemory}) {
    if (std::strcmp(text, known) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brindlewick;
  const std::span<const uint8_t> file(data, size);
  try {
    const BmpHeader header = ReadBmpHeader(file);
    Check(header.width > 0 && header.height > 0);
    Check(header.palette.size() <= 256);

    const Bitmap picture = DecodeBmpPixels(file, header);
    const auto pixels = static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height);
    Check(picture.width == header.width && picture.height == header.height);
    Check(pixels <= kMaxDecodedPixels && picture.argb.size() == pixels);
    Check(picture.index.size() == (header.bitsPerPixel == 1 ? pixels : 0));
    for (uint8_t i : picture.index) Check(i <= 1);

    const MonochromeBitmap mono = ReduceToMonochrome(picture);
    Check(mono.stride == RowStride(static_cast<uint64_t>(picture.width), 1));
    Check(mono.rows.size() == mono.stride * static_cast<uint64_t>(picture.height));
  } catch (const ConvertError& e) {
    Check(IsReaderMessage(e.what()));
  }
  return 0;
}
