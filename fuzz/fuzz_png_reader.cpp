// Fuzz target: the PNG reader on any bytes: the chunk walk, the size bound, then the platform's
// decoder and the reduction. The only way out is a decoded picture of the header's size or a
// ConvertError with one of the reader's own texts; anything else aborts.
//
// A mutation almost always breaks a chunk's CRC, which would stop nearly every input at the
// walk: so the target writes correct CRCs into three inputs in four before reading them, and
// reads the fourth as it came, so that the CRC checks are fuzzed too.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "convert/common/convert_error.h"
#include "convert/reduce/monochrome.h"
#include "convert/decode/picture_reader.h"
#include "convert/common/crc32.h"
#include "convert/files/file_io.h"
#include "convert/common/messages.h"
#include "convert/decode/png_chunks.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsReaderMessage(const std::string& text) {
  return text.rfind("the PNG file is ", 0) == 0 || text == brindlewick::messages::kOutOfMemory;
}

uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

// Rewrites the CRC of every chunk that is all there, after the 8-byte signature.
void FixChunkCrcs(std::vector<uint8_t>& file) {
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const uint64_t length = Be32(&file[at]);
    if (length > file.size() - at - 12) break;
    const uint32_t crc = brindlewick::Crc32(std::span<const uint8_t>(&file[at + 4], static_cast<std::size_t>(length) + 4));
    uint8_t* stored = &file[at + 8 + static_cast<std::size_t>(length)];
    for (int i = 0; i < 4; ++i) stored[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + static_cast<std::size_t>(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brindlewick;
  std::vector<uint8_t> bytes(data, data + size);
  if (size % 4 != 0) FixChunkCrcs(bytes);
  MemoryFile file(bytes);
  try {
    const PngHeader header = ReadPngHeader(file);
    Check(header.width > 0 && header.height > 0);
    const Bitmap picture = ReadPicture(file);
    Check(picture.width == header.width && picture.height == header.height);
    Check(picture.argb.size() == static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height));
    Check(picture.argb.size() <= kMaxPngPixels);
    ReduceToMonochrome(picture);
  } catch (const ConvertError& e) {
    Check(IsReaderMessage(e.what()));
  }
  return 0;
}
