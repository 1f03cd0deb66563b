#pragma once

// The preview beside the Qt picture-open dialog's file list: what preview_content.h finds for
// the highlighted file, drawn in two picture boxes with the size and the note below.

#include <QString>
#include <QWidget>

#include "ui/preview_content.h"

class QLabel;

namespace brindlewick {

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
