#pragma once

// What the picture-open dialog's preview shows for a file, whichever face draws it: the
// picture as our own reader decodes it, its size, and how it will look as a sprite, or a plain
// note saying why there is none. It uses the converter's own reading and reduction, so that it
// never promises what the conversion then refuses.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "convert/files/file_io.h"
#include "convert/reduce/monochrome.h"
#include "convert/decode/picture.h"

namespace brindlewick {

struct PreviewContent {
  std::optional<Bitmap> picture;           // as decoded; empty when it was not decoded
  std::optional<MonochromeBitmap> sprite;  // empty when the picture cannot be made a sprite
  std::string size;                        // "W x H pixels", empty when the headers could not be read
  std::string note;                        // why there is no sprite, in plain words; empty when there is one
};

// Whether the sprite pixel (x, y), y counted from the top, is set, exactly as the conversion
// writes it.
inline bool SpritePixelSet(const MonochromeBitmap& sprite, int64_t x, int64_t y) { return sprite.Set(x, y); }

// Pictures with more pixels are not decoded for the preview: their size is shown alone.
inline constexpr int64_t kMaxPreviewPixels = int64_t{1} << 22;

// Reads the picture's headers and, when it is small enough, its pixel data; never the rest of
// the file, however large it is.
PreviewContent PreviewOfPicture(InputFile& file);
PreviewContent PreviewOfBytes(std::span<const uint8_t> bytes);

// Opens the file at `path` through the file layer, as the conversion opens it, and previews
// it; never throws. Folders, devices and pipes are not previewed.
PreviewContent PreviewOfFile(const std::string& path);

}  // namespace brindlewick
