#include "convert/sprite_png.h"

#include "convert/calc_file_reader.h"
#include "convert/png_writer.h"

namespace brindlewick {

void WriteSpritePng(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs) {
  const SpriteVarFile file = ReadSpriteVarFile(*fs.OpenForReading(calcFilePath));
  ReplaceFile(pngPath, SpritePngBytes(file.sprite), fs);
}

}  // namespace brindlewick
