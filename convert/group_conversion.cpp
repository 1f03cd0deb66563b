#include "convert/group_conversion.h"

#include <limits>
#include <unordered_set>

#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/path_rules.h"
#include "convert/sprite.h"
#include "convert/variable_names.h"

namespace brindlewick {
namespace {

// The strings of every picture kept, before they are named: the names' numbers depend on how
// many are kept.
using KeptPictures = std::vector<std::vector<SpriteString>>;

// All of a picture's strings as one key, so that identical tiles are found by one lookup.
std::string DedupeKey(const std::vector<SpriteString>& strings) {
  std::string key;
  for (const SpriteString& s : strings) key.append(s.data.begin(), s.data.end());
  return key;
}

KeptPictures KeepPictures(const Bitmap& picture, const GroupRequest& request) {
  KeptPictures kept;
  std::unordered_set<std::string> seen;
  auto keep = [&](const Bitmap& one) {
    PictureStrings strings = StringsOf(one, request.form);
    if (request.skipBlank && strings.blank) return;
    if (request.dedupe && !seen.insert(DedupeKey(strings.strings)).second) return;
    kept.push_back(std::move(strings.strings));
  };
  if (!request.tile) {
    keep(picture);
    return kept;
  }
  const std::size_t tiles = CountTiles(picture, *request.tile);
  for (std::size_t n = 0; n < tiles; ++n) keep(CutTile(picture, *request.tile, n));
  if (kept.empty()) throw ConvertError("every tile is blank: there is nothing to write");
  return kept;
}

std::size_t LongestSuffix(const SpriteForm& form) {
  return form.grayLevels != 0 || form.mask == MaskLayout::kSeparate ? kLongestSuffix : 0;
}

// A calculator file's data section has a 2-byte length: refuse in words what would otherwise
// be a bare range check.
void CheckFitsOneFile(const std::vector<CalcVariable>& variables) {
  uint64_t bytes = 0;
  for (const CalcVariable& v : variables) bytes += calc_layout::kEntryDataAt + v.data.size();
  constexpr uint64_t kLargest = std::numeric_limits<uint16_t>::max();
  if (bytes > kLargest) {
    throw ConvertError("the " + std::to_string(variables.size()) + " strings take " + std::to_string(bytes) +
                       " bytes, more than the 65535 one calculator file holds");
  }
}

[[noreturn]] void RefuseSize(int64_t width, int64_t height, int64_t maxWidth, int64_t maxHeight) {
  throw ConvertError("the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than " +
                     std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + " pixels");
}

}  // namespace

bool WantsGroupConversion(const GroupRequest& request) {
  const SpriteForm& form = request.form;
  return request.tile || form.mask != MaskLayout::kNone || form.grayLevels != 0 || form.key;
}

bool WritesGroupFile(const GroupRequest& request) {
  const SpriteForm& form = request.form;
  return request.tile || form.mask == MaskLayout::kSeparate || form.grayLevels != 0;
}

std::string GroupFileName(std::string_view picturePath, const GroupRequest& request) {
  return std::string(WithoutExtension(picturePath)) + (WritesGroupFile(request) ? ".86g" : ".86s");
}

std::vector<CalcVariable> GroupVariables(std::string_view path, const Bitmap& picture, const GroupRequest& request) {
  const KeptPictures kept = KeepPictures(picture, request);
  const GroupNames names(path, kept.size(), request.tile.has_value(), LongestSuffix(request.form));
  std::vector<CalcVariable> variables;
  for (std::size_t n = 0; n < kept.size(); ++n) {
    for (const SpriteString& s : kept[n]) variables.push_back({kStringVariableType, names.Name(n, s.suffix), s.data});
  }
  CheckFitsOneFile(variables);
  return variables;
}

Bitmap DecodeGroupPicture(std::span<const uint8_t> file, const GroupRequest& request) {
  const BmpHeader header = ReadBmpHeader(file);
  if (request.tile) {
    if (!FitsSheet(header.width, header.height)) RefuseSize(header.width, header.height, kMaxSheetWidth, kMaxSheetHeight);
  } else if (!FitsSprite(header.width, header.height)) {
    RefuseSize(header.width, header.height, kMaxSpriteWidth, kMaxSpriteHeight);
  }
  return DecodeBmpPixels(file, header);
}

void ConvertPictureToGroup(const std::string& path, const GroupRequest& request, const std::string& outputPath,
                           FileSystem& fs) {
  const std::string target = outputPath.empty() ? GroupFileName(path, request) : outputPath;
  const Bitmap picture = DecodeGroupPicture(fs.ReadWholeFile(path), request);
  // The variables are named after the file they go into, as a single sprite's is.
  ReplaceFile(target, CalcFileBytes(GroupVariables(target, picture, request)), fs);
}

}  // namespace brindlewick
