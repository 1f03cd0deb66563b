// Fuzz target: the whole conversion of one picture (BMP, PNG or GIF) in memory,
// ConvertPictureBytes and then StringVarFileBytes, with the calculator file read back by
// ReadStringVarFile, and then the other forms (the picture variable read back too). A picture is
// converted, refused as too large, or refused with a ConvertError; whatever is converted must
// make a calculator file that the reader accepts and that holds exactly the sprite's rows.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "convert/calc_file.h"
#include "convert/calc_file_reader.h"
#include "convert/convert_error.h"
#include "convert/output_form.h"
#include "convert/picture_file.h"
#include "convert/sprite.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brindlewick;
  ConvertOutcome outcome;
  try {
    outcome = ConvertPictureBytes(std::span<const uint8_t>(data, size));
  } catch (const ConvertError&) {
    return 0;  // a refused picture; the readers' targets check the texts
  }
  if (outcome.result == crTooLarge) {
    Check(!FitsSprite(outcome.width, outcome.height));
    return 0;
  }

  const TSpriteImage& sprite = outcome.sprite;
  Check(outcome.width >= 1 && outcome.height >= 1 && FitsSprite(outcome.width, outcome.height));
  Check(sprite.bytesPerRow == RoundUp(outcome.width, 8) && sprite.width == sprite.bytesPerRow * 8);
  Check(sprite.height == outcome.height);
  Check(sprite.rows.size() == static_cast<std::size_t>(sprite.bytesPerRow * sprite.height));

  // Every error is a ConvertError, and none is expected here: escaping aborts the run.
  const std::vector<uint8_t> file = StringVarFileBytes("/fuzz/picture.86s", sprite);
  Check(file.size() == sprite.rows.size() + kCalcFileOverhead);
  const StringVarFile back = ReadStringVarFile(file);
  Check(back.name == "picture");
  Check(back.sprite.width == sprite.width && back.sprite.height == sprite.height);
  Check(back.sprite.rows == sprite.rows);

  // The other forms of the same sprite: a picture variable when the sprite fits one, with the
  // sprite at its top left, and the text forms.
  if (FitsPicture(outcome.width, outcome.height)) {
    const SpriteVarFile picture = ReadSpriteVarFile(PictureVarFileBytes("/fuzz/picture.86i", sprite));
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.bytesPerRow; ++x) {
        Check(picture.sprite.rows[static_cast<std::size_t>(y * kPictureBytesPerRow + x)] ==
              sprite.rows[static_cast<std::size_t>(y * sprite.bytesPerRow + x)]);
      }
    }
  }
  Check(FormFileBytes(OutputForm::kHex, "/fuzz/picture.hex", "/fuzz/picture.bmp", outcome).size() ==
        sprite.rows.size() * 2 + 1);
  FormFileBytes(OutputForm::kAsm, "/fuzz/picture.asm", "/fuzz/picture.bmp", outcome);
  return 0;
}
