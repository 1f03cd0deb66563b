#include "convert/group_png.h"

#include <set>

#include "convert/convert_error.h"
#include "convert/messages.h"
#include "convert/path_rules.h"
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
    name.append(1, '-').append(std::to_string(number));
    used.insert(name);
  }
  return name;
}

// `pngPath` without its ".png": what every picture's name starts with.
std::string_view PngBase(std::string_view pngPath) {
  return pngPath.ends_with(kPng) ? pngPath.substr(0, pngPath.size() - kPng.size()) : pngPath;
}

}  // namespace

std::string GroupPngFileName(std::string_view pngPath, std::string_view variableName) {
  return std::string(PngBase(pngPath)) + "." + SafeName(variableName) + std::string(kPng);
}

bool WriteGroupPngs(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs) {
  std::optional<std::vector<GroupSprite>> group;
  {
    const std::unique_ptr<InputFile> file = fs.OpenForReading(calcFilePath);
    group = ReadIfSpriteGroup(*file);
  }
  if (!group) return false;
  // A folder's path (-o DIR/) names no file: the pictures would be hidden files inside it.
  if (FileNamePart(PngBase(pngPath)).empty()) throw ConvertError(messages::CannotCreateFile(pngPath));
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
