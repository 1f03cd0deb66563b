#include "convert/group_png.h"

#include <set>

#include "convert/convert_error.h"
#include "convert/messages.h"
#include "convert/png_writer.h"
#include "convert/sprite_group_reader.h"

namespace brindlewick {
namespace {

constexpr std::string_view kPng = ".png";

bool IsSafeNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string SafeName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    if (!IsSafeNameByte(c)) c = '_';
  }
  return safe;
}

// A name not taken yet in this group: a foreign group may hold two variables alike, or alike
// once made safe; the later one gets its number after it.
std::string UnusedName(std::string name, std::size_t number, std::set<std::string>& used) {
  if (!used.insert(name).second) {
    name += "-" + std::to_string(number);
    used.insert(name);
  }
  return name;
}

}  // namespace

std::string GroupPngFileName(std::string_view pngPath, std::string_view variableName) {
  std::string base(pngPath);
  if (base.size() >= kPng.size() && base.compare(base.size() - kPng.size(), kPng.size(), kPng) == 0) {
    base.resize(base.size() - kPng.size());
  }
  return base + "." + SafeName(variableName) + std::string(kPng);
}

bool WriteGroupPngs(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs) {
  std::optional<std::vector<GroupSprite>> group;
  {
    const std::unique_ptr<InputFile> file = fs.OpenForReading(calcFilePath);
    group = ReadIfSpriteGroup(*file);
  }
  if (!group) return false;
  std::set<std::string> used;
  auto write = [&](const std::string& name, std::size_t number, const TSpriteImage& sprite) {
    const std::string path = GroupPngFileName(pngPath, UnusedName(SafeName(name), number, used));
    // A group file named like one of its pictures would be replaced by it.
    if (fs.IsSameFile(calcFilePath, path)) throw ConvertError(messages::CannotCreateFile(path));
    ReplaceFile(path, SpritePngBytes(sprite), fs);
  };
  for (std::size_t i = 0; i < group->size(); ++i) {
    const GroupSprite& one = (*group)[i];
    write(one.name, i + 1, one.sprite);
    if (one.interleavedMask) write(one.name + "_mask", i + 1, *one.interleavedMask);
  }
  return true;
}

}  // namespace brindlewick
