// decode_picture ours|qt FILE [TIMES]: decodes a BMP picture TIMES times (1 unless told) with
// our reader, as the preview does, or with Qt's own image loader, so that bench/run.sh can
// compare their time and peak memory as whole processes.

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/decode/bmp_reader.h"
#include "convert/common/convert_error.h"
#include "convert/files/file_io.h"

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "qt") != 0)) {
    std::fprintf(stderr, "usage: decode_picture ours|qt FILE [TIMES]\n");
    return 2;
  }
  const bool ours = std::strcmp(argv[1], "ours") == 0;
  const int times = argc > 3 ? std::atoi(argv[3]) : 1;
  long pixels = 0;
  try {
    for (int i = 0; i < times; ++i) {
      if (ours) {
        const auto file = brindlewick::DefaultFileSystem().OpenForReading(argv[2]);
        pixels += static_cast<long>(brindlewick::BmpPicture(*file).Decode().argb.size());
      } else {
        const QImage image(QString::fromLocal8Bit(argv[2]));
        pixels += static_cast<long>(image.width()) * image.height();
      }
    }
  } catch (const brindlewick::ConvertError& e) {
    std::fprintf(stderr, "decode_picture: %s\n", e.what());
    return 1;
  }
  return pixels > 0 ? 0 : 1;
}
