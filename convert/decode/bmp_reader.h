#pragma once

// Reads Windows and OS/2 BMP pictures.
//
// Follows the Windows BITMAPFILEHEADER / BITMAPCOREHEADER / BITMAPINFOHEADER / BITMAPV4HEADER /
// BITMAPV5HEADER documentation. A BmpPicture reads the headers and the colour table when it is
// made, and nothing more, so that a caller can refuse a picture by its size before any pixel
// is read or any pixel buffer is allocated; Decode() then reads only the pixel data the
// headers describe. What else the file holds is never read, however large it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "convert/files/file_io.h"
#include "convert/decode/picture.h"

namespace brindlewick {

// The largest picture Decode will build (pixels), so that a header's claim alone can never
// make it allocate without bound. Larger pictures raise "Out of memory".
inline constexpr uint64_t kMaxDecodedPixels = uint64_t{1} << 25;

// Up to this many pixels (4 MiB as ARGB) a picture is decoded whatever its file holds. A larger
// one must also bring pixel data of at least 1/kShortPixelDataSlack of the least its format
// needs for that many pixels (its stored rows; for RLE, runs of 255 pixels in 2 bytes), or it
// raises "Out of memory": a few hundred bytes claiming 5000 x 5000 pixels would otherwise cost
// 100 MiB, while a real picture cut short (a broken download, a full disk) still shows.
inline constexpr uint64_t kFreelyDecodedPixels = uint64_t{1} << 20;
inline constexpr uint64_t kShortPixelDataSlack = 8;

// ForEachBand hands a picture of at most kFreelyDecodedPixels over in bands of this many
// pixels (16 KiB as ARGB), so that each band is still in the processor's first cache when
// the caller reduces it.
inline constexpr uint64_t kCachedBandPixels = 4096;

// The most run-length data read for a picture of `pixels` pixels in `rows` rows: twice the
// longest stream a writer makes (every pixel its own 2-byte run, an end of line for every row,
// the end of the picture). A stream without its end is read no further.
constexpr uint64_t RleStreamBound(uint64_t pixels, uint64_t rows) {
  return 2 * (2 * pixels + 2 * rows + 2);
}

class BmpPicture {
 public:
  // Reads and checks the file header, the info header, the masks and the colour table from
  // `file`, which must outlive the BmpPicture. Throws InvalidBitmapError /
  // UnsupportedBitmapError ("Bitmap image is not valid") or ConvertError ("Stream read
  // error") as described in bmp_reader.cpp.
  explicit BmpPicture(InputFile& file);
  ~BmpPicture();
  BmpPicture(const BmpPicture&) = delete;
  BmpPicture& operator=(const BmpPicture&) = delete;

  int64_t width() const;   // > 0
  int64_t height() const;  // > 0, whichever way the rows are stored
  uint16_t bitsPerPixel() const;  // 1, 4, 8, 16, 24 or 32

  // Reads the pixel data and decodes it. Pixels missing from a short file, and pixels an RLE
  // stream skips, come out opaque white (for 1-bit pictures: index 1). Raises "Out of memory"
  // for pictures over kMaxDecodedPixels, and for pictures over kFreelyDecodedPixels whose file
  // holds too little pixel data for them.
  Bitmap Decode() const;

  // Rows `first` to `first + count - 1` in bands, each read from where it lies in the file and
  // decoded as Decode would: `band(pixels, firstRow)` with each band a picture of the whole
  // width, whatever the picture's size; bands of up to kCachedBandPixels pixels (at least a
  // row) for a picture of at most kFreelyDecodedPixels, else of up to kFreelyDecodedPixels. A
  // run-length picture, and a small one with an alpha channel, comes whole, as Decode gives it
  // (firstRow 0). Raises "Out of memory" for a large picture whose file holds too little pixel
  // data.
  void ForEachBand(int64_t first, int64_t count, const std::function<void(const Bitmap& band, int64_t firstRow)>& band) const;

  struct Layout;  // everything the headers say; known only inside bmp_reader.cpp

 private:
  InputFile& file_;
  std::unique_ptr<const Layout> layout_;
};

// The whole reading of a picture held in memory.
inline Bitmap ReadBmp(std::span<const uint8_t> bytes) {
  MemoryFile file(bytes);
  return BmpPicture(file).Decode();
}

}  // namespace brindlewick
