#include "convert/forms/group_source.h"

#include "convert/forms/asm_source.h"
#include "convert/calc/calc_file.h"
#include "convert/forms/hex_line.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {
namespace {

// The string's sprite as written: its width and height bytes, and rows of as many bytes as the
// string holds for each, twice a sprite's for an interleaved mask. The strings come from our
// own conversion, so their sizes agree.
TSpriteImage SpriteOf(const CalcVariable& string) {
  const std::span<const uint8_t> data = string.data;
  TSpriteImage sprite;
  sprite.width = data[2];
  sprite.height = data[3];
  sprite.rows.assign(data.begin() + kSpriteStringHeaderSize, data.end());
  sprite.bytesPerRow = static_cast<int>(sprite.rows.size() / static_cast<std::size_t>(sprite.height));
  return sprite;
}

constexpr std::size_t kLabelsPerTableLine = 8;

}  // namespace

std::string GroupAsmSource(const GroupSourceOf& of, std::span<const CalcVariable> strings) {
  std::string out;
  std::string table = AsmLabel(of.groupName) + "_table:";
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const std::string label = AsmLabel(strings[i].name);
    out += SpriteAsmSource({of.sourceName, of.pieceWidth, of.pieceHeight, label}, SpriteOf(strings[i])) + "\n";
    table += (i % kLabelsPerTableLine == 0 ? "\n\t.dw " : ", ") + label;
  }
  return out + "; the address of every string above, in order\n" + table + "\n";
}

std::string GroupHexLines(std::span<const CalcVariable> strings) {
  std::string out;
  for (const CalcVariable& string : strings) out += SpriteHexLine(SpriteOf(string));
  return out;
}

}  // namespace brindlewick
