#include "ui/preview_content.h"

#include <exception>
#include <new>

#include "convert/convert_error.h"
#include "convert/file_io.h"
#include "convert/sprite.h"

namespace brindlewick {
namespace {

std::string UnreadableNote(const ConvertError& error) {
  if (dynamic_cast<const UnsupportedBitmapError*>(&error)) return "A kind of BMP picture this program cannot read.";
  if (dynamic_cast<const InvalidBitmapError*>(&error)) return "Not a BMP picture, or a damaged one.";
  return std::string("Cannot be read: ") + error.what() + ".";
}

PreviewContent Note(std::string note) {
  PreviewContent content;
  content.note = std::move(note);
  return content;
}

}  // namespace

PreviewContent PreviewOfBytes(std::span<const uint8_t> bytes, bool wholeFile) {
  PreviewContent content;
  try {
    const BmpHeader header = ReadBmpHeader(bytes);
    content.size = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    const bool fits = FitsSprite(header.width, header.height);
    if (!fits) content.note = "Larger than 128 x 64 pixels: it cannot be made a sprite.";
    // The size alone is known for a picture too big to decode here; the conversion decides.
    if (!wholeFile || header.width * header.height > kMaxPreviewPixels) {
      if (fits) content.note = "Too large to preview.";
      return content;
    }
    Bitmap picture = DecodeBmpPixels(bytes, header);
    if (fits) content.sprite = ReduceToMonochrome(picture);
    content.picture = std::move(picture);
  } catch (const ConvertError& error) {
    content = Note(UnreadableNote(error));
  } catch (const std::bad_alloc&) {
    content.picture.reset();
    content.sprite.reset();
    content.note = "Too large to preview.";
  }
  return content;
}

PreviewContent PreviewOfFile(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = DefaultFileSystem().ReadWholeFile(path);
    const bool whole = static_cast<int64_t>(bytes.size()) <= kMaxPreviewFileBytes;
    return PreviewOfBytes(whole ? std::span<const uint8_t>(bytes) : std::span<const uint8_t>(bytes).first(1 << 16),
                          whole);
  } catch (const ConvertError&) {
    return Note("Not a picture file, or it cannot be opened.");
  } catch (...) {
    return Note("Cannot be previewed.");
  }
}

}  // namespace brindlewick
