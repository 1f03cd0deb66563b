#include "convert/forms/png_pictures.h"

#include <set>

#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/files/path_rules.h"
#include "convert/forms/png_writer.h"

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

std::vector<OutputFile> GroupPngFiles(const std::vector<GroupSprite>& group, std::string_view pngPath) {
  // A folder's path (-o DIR/) names no file: the pictures would be hidden files inside it.
  if (FileNamePart(PngBase(pngPath)).empty()) throw ConvertError(messages::CannotCreateFile(std::string(pngPath)));
  std::set<std::string> used;
  std::vector<OutputFile> files;
  auto add = [&](const std::string& name, std::size_t number, const TSpriteImage& sprite) {
    files.push_back({GroupPngFileName(pngPath, UnusedName(SafeName(name), number, used)), SpritePngBytes(sprite)});
  };
  for (std::size_t i = 0; i < group.size(); ++i) {
    const GroupSprite& one = group[i];
    add(one.name, i + 1, one.sprite);
    if (one.interleavedMask) add(one.name + "_mask", i + 1, *one.interleavedMask);
  }
  return files;
}

}  // namespace brindlewick
