// Fuzz target: the GIF reader on any bytes: the block walk, the size bounds, then the
// platform's LZW decoder and the drawing of the first frame. The only way out is a picture of
// the logical screen's size or a ConvertError with one of the reader's own texts; anything
// else aborts.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "convert/common/convert_error.h"
#include "convert/files/file_io.h"
#include "convert/common/messages.h"
#include "convert/decode/gif_layout.h"
#include "convert/decode/gif_reader.h"
#include "convert/reduce/monochrome.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsReaderMessage(const std::string& text) {
  return text.rfind("the GIF file is ", 0) == 0 || text == brindlewick::messages::kOutOfMemory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brindlewick;
  MemoryFile file(std::span<const uint8_t>(data, size));
  try {
    const GifScreen screen = ReadGifScreen(std::span<const uint8_t>(data, size));
    const Bitmap picture = ReadGif(file);
    Check(picture.width == screen.width && picture.height == screen.height);
    Check(picture.argb.size() == static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height));
    Check(picture.argb.size() <= kMaxGifScreenPixels);
    for (uint32_t pixel : picture.argb) Check((pixel >> 24) == 0 ? pixel == 0 : (pixel >> 24) == 0xFF);
    ReduceToMonochrome(picture);
  } catch (const ConvertError& e) {
    Check(IsReaderMessage(e.what()));
  }
  return 0;
}
