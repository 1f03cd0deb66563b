#include "convert/sprite_png.h"

#include "convert/calc_file_reader.h"
#include "convert/convert_error.h"
#include "convert/messages.h"
#include "convert/png_writer.h"

namespace brindlewick {

void WriteSpritePng(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs) {
  // A calculator file named like its PNG would be replaced by its own picture.
  if (fs.IsSameFile(calcFilePath, pngPath)) throw ConvertError(messages::CannotCreateFile(pngPath));
  const SpriteVarFile file = ReadSpriteVarFile(*fs.OpenForReading(calcFilePath));
  ReplaceFile(pngPath, SpritePngBytes(file.sprite), fs);
}

}  // namespace brindlewick
