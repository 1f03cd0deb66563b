#pragma once

// The preview beside the picture-open dialog's file list: the highlighted picture as our own
// reader decodes it, its size, and how it will look as a sprite. It uses the converter's own
// reading and reduction, so that it never promises what the conversion then refuses.

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>

#include "convert/file_io.h"

class QLabel;

namespace brindlewick {

struct PreviewContent {
  QImage picture;  // as decoded; null when it was not decoded
  QImage sprite;   // set pixels black on white, the picture's width; null when not convertible
  QString size;    // "W x H pixels", empty when the headers could not be read
  QString note;    // why there is no sprite, in plain words; empty when there is one
};

// Pictures with more pixels are not decoded for the preview: their size is shown alone.
inline constexpr int64_t kMaxPreviewPixels = int64_t{1} << 22;

// Reads the picture's headers and, when it is small enough, its pixel data; never the rest of
// the file, however large it is.
PreviewContent PreviewOfPicture(InputFile& file);
PreviewContent PreviewOfBytes(std::span<const uint8_t> bytes);

// Opens the file at `path` through the file layer and previews it; never throws.
PreviewContent PreviewOfFile(const QString& path);

class PicturePreview final : public QWidget {
  Q_OBJECT

 public:
  explicit PicturePreview(QWidget* parent = nullptr);

  // Shows the picture at `path`; an empty path or a folder clears the preview.
  void ShowFile(const QString& path);

  const PreviewContent& Content() const { return content_; }

 private:
  PreviewContent content_;
  QLabel* picture_;
  QLabel* size_;
  QLabel* sprite_;
  QLabel* note_;
};

}  // namespace brindlewick
