#include "ui/picture_preview.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>

#include "convert/bmp_reader.h"
#include "convert/convert_error.h"
#include "convert/file_io.h"
#include "convert/monochrome.h"
#include "convert/sprite.h"

namespace brindlewick {
namespace {

// The preview's picture boxes are this many pixels square.
constexpr int kBoxSide = 128;

QImage PictureImage(const Bitmap& picture) {
  QImage image(static_cast<int>(picture.width), static_cast<int>(picture.height), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const uint32_t* row = picture.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
    std::copy_n(row, image.width(), reinterpret_cast<uint32_t*>(image.scanLine(y)));
  }
  return image;
}

// A stored 0 bit becomes a set sprite pixel, exactly as the conversion inverts the bits.
QImage SpriteImage(const MonochromeBitmap& mono) {
  QImage image(static_cast<int>(mono.width), static_cast<int>(mono.height), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, mono.Bit(x, y) ? 0xFFFFFFFFu : 0xFF000000u);
  }
  return image;
}

QString UnreadableNote(const ConvertError& error) {
  if (dynamic_cast<const UnsupportedBitmapError*>(&error)) {
    return QString::fromLatin1(messages::kPreviewUnsupported);
  }
  if (dynamic_cast<const InvalidBitmapError*>(&error)) return QString::fromLatin1(messages::kPreviewNotValid);
  return QString::fromLocal8Bit(messages::PreviewUnreadable(error.what()));
}

// Small pictures are enlarged by whole steps so their pixels stay square and sharp; large
// ones are shrunk to fit.
QPixmap Boxed(const QImage& image) {
  if (image.isNull()) return {};
  const int steps = std::max(1, std::min(kBoxSide / image.width(), kBoxSide / image.height()));
  if (steps > 1) return QPixmap::fromImage(image.scaled(image.size() * steps));
  return QPixmap::fromImage(image.scaled(kBoxSide, kBoxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

PreviewContent PreviewOfPicture(InputFile& file) {
  PreviewContent content;
  try {
    const BmpPicture reader(file);
    content.size = QStringLiteral("%1 x %2 pixels").arg(reader.width()).arg(reader.height());
    const bool fits = FitsSprite(reader.width(), reader.height());
    if (!fits) content.note = QString::fromStdString(messages::PreviewTooLargeForSprite());
    // The size alone is known for a picture too big to decode here; the conversion decides.
    if (reader.width() * reader.height() > kMaxPreviewPixels) {
      if (fits) content.note = QString::fromLatin1(messages::kPreviewTooLarge);
      return content;
    }
    const Bitmap picture = reader.Decode();
    content.picture = PictureImage(picture);
    if (fits) content.sprite = SpriteImage(ReduceToMonochrome(picture));
  } catch (const ConvertError& error) {
    content.note = UnreadableNote(error);
  } catch (const std::bad_alloc&) {
    content.note = QString::fromLatin1(messages::kPreviewTooLarge);
  }
  return content;
}

PreviewContent PreviewOfBytes(std::span<const uint8_t> bytes) {
  MemoryFile file(bytes);
  return PreviewOfPicture(file);
}

PreviewContent PreviewOfFile(const QString& path) {
  // Only regular files: opening a named pipe would block until something writes to it.
  if (!QFileInfo(path).isFile()) return {{}, {}, {}, QString::fromLatin1(messages::kPreviewNotAFile)};
  try {
    std::unique_ptr<InputFile> file;
    try {
      // Opened as the conversion opens it, so that it refuses what the conversion refuses.
      file = DefaultFileSystem().OpenForReading(QFile::encodeName(path).toStdString());
    } catch (const ConvertError&) {
      return {{}, {}, {}, QString::fromLatin1(messages::kPreviewCannotOpen)};
    }
    return PreviewOfPicture(*file);
  } catch (...) {
    return {{}, {}, {}, QString::fromLatin1(messages::kPreviewFailed)};
  }
}

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent), picture_(new QLabel), size_(new QLabel), sprite_(new QLabel), note_(new QLabel) {
  auto* layout = new QVBoxLayout(this);
  for (QLabel* box : {picture_, sprite_}) {
    box->setFixedSize(kBoxSide + 4, kBoxSide + 4);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::StyledPanel);
  }
  note_->setWordWrap(true);
  layout->addWidget(new QLabel(QStringLiteral("Picture:")));
  layout->addWidget(picture_);
  layout->addWidget(size_);
  layout->addWidget(new QLabel(QStringLiteral("As a sprite:")));
  layout->addWidget(sprite_);
  layout->addWidget(note_);
  layout->addStretch();
  setFixedWidth(kBoxSide + 24);
}

void PicturePreview::ShowFile(const QString& path) {
  content_ = path.isEmpty() || QFileInfo(path).isDir() ? PreviewContent{} : PreviewOfFile(path);
  picture_->setPixmap(Boxed(content_.picture));
  size_->setText(content_.size);
  sprite_->setPixmap(Boxed(content_.sprite));
  note_->setText(content_.note);
}

}  // namespace brindlewick
