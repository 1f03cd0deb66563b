#include "ui/qt/picture_preview.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/path_bytes.h"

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

// Set sprite pixels black on white.
QImage SpriteImage(const MonochromeBitmap& sprite) {
  QImage image(static_cast<int>(sprite.width), static_cast<int>(sprite.height), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, SpritePixelSet(sprite, x, y) ? 0xFF000000u : 0xFFFFFFFFu);
  }
  return image;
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
  content_ = path.isEmpty() || QFileInfo(path).isDir() ? PreviewContent{} : PreviewOfFile(PathBytes(path));
  picture_->setPixmap(content_.picture ? Boxed(PictureImage(*content_.picture)) : QPixmap());
  size_->setText(QString::fromStdString(content_.size));
  sprite_->setPixmap(content_.sprite ? Boxed(SpriteImage(*content_.sprite)) : QPixmap());
  note_->setText(QString::fromStdString(content_.note));
}

}  // namespace brindlewick
