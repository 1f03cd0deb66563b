// Fuzz target: the BMP reader on any bytes. The headers, then the decoded picture and its
// ReduceToMonochrome when the headers are accepted. The only way out is a decoded picture or a
// ConvertError with one of the reader's own texts; anything else aborts.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "convert/decode/bmp_reader.h"
#include "convert/common/convert_error.h"
#include "convert/reduce/monochrome.h"
#include "convert/common/round_up.h"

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
  MemoryFile file(std::span<const uint8_t>(data, size));
  try {
    const BmpPicture reader(file);
    Check(reader.width() > 0 && reader.height() > 0);

    const Bitmap picture = reader.Decode();
    const auto pixels = static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height);
    Check(picture.width == reader.width() && picture.height == reader.height());
    Check(pixels <= kMaxDecodedPixels && picture.argb.size() == pixels);
    Check(picture.oneBit.has_value() == (reader.bitsPerPixel() == 1));
    if (picture.oneBit) {
      Check(picture.oneBit->index.size() == pixels);
      for (uint8_t i : picture.oneBit->index) Check(i <= 1);
    }

    const MonochromeBitmap mono = ReduceToMonochrome(picture);
    const auto bytesPerRow = static_cast<uint64_t>(RoundUp(picture.width, 8));
    Check(mono.sprite.bytesPerRow == static_cast<int>(bytesPerRow) && mono.sprite.height == picture.height);
    Check(mono.sprite.rows.size() == bytesPerRow * static_cast<uint64_t>(picture.height));
  } catch (const ConvertError& e) {
    Check(IsReaderMessage(e.what()));
  }
  return 0;
}
