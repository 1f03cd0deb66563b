#include "ui/preview_content.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "convert/decode/bmp_reader.h"
#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/common/sprite_limit.h"

namespace brindlewick {
namespace {

std::string UnreadableNote(const ConvertError& error) {
  if (dynamic_cast<const UnsupportedBitmapError*>(&error)) return messages::kPreviewUnsupported;
  if (dynamic_cast<const InvalidBitmapError*>(&error)) return messages::kPreviewNotValid;
  return messages::PreviewUnreadable(error.what());
}

PreviewContent Note(std::string note) {
  PreviewContent content;
  content.note = std::move(note);
  return content;
}

}  // namespace

PreviewContent PreviewOfPicture(InputFile& file) {
  PreviewContent content;
  try {
    const BmpPicture reader(file);
    content.size = std::to_string(reader.width()) + " x " + std::to_string(reader.height()) + " pixels";
    const bool fits = FitsSprite(reader.width(), reader.height());
    if (!fits) content.note = messages::PreviewTooLargeForSprite();
    // The size alone is known for a picture too big to decode here; the conversion decides.
    if (reader.width() * reader.height() > kMaxPreviewPixels) {
      if (fits) content.note = messages::kPreviewTooLarge;
      return content;
    }
    Bitmap picture = reader.Decode();
    if (fits) content.sprite = ReduceToMonochrome(picture);
    content.picture = std::move(picture);
  } catch (const ConvertError& error) {
    content = Note(UnreadableNote(error));
  } catch (const std::bad_alloc&) {
    content.picture.reset();
    content.sprite.reset();
    content.note = messages::kPreviewTooLarge;
  }
  return content;
}

PreviewContent PreviewOfBytes(std::span<const uint8_t> bytes) {
  MemoryFile file(bytes);
  return PreviewOfPicture(file);
}

PreviewContent PreviewOfFile(const std::string& path) {
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) return Note(messages::kPreviewNotAFile);
    std::unique_ptr<InputFile> file;
    try {
      file = DefaultFileSystem().OpenForReading(path);
    } catch (const ConvertError&) {
      return Note(messages::kPreviewCannotOpen);
    }
    return PreviewOfPicture(*file);
  } catch (...) {
    return Note(messages::kPreviewFailed);
  }
}

}  // namespace brindlewick
