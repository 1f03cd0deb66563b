#include "convert/groups/group_builder.h"

#include "convert/common/convert_error.h"
#include "convert/calc/variable_names.h"

namespace brindlewick {
namespace {

// All of a picture's strings as one key, so that identical tiles are found by one lookup.
std::string DedupeKey(const std::vector<SpriteString>& strings) {
  std::string key;
  for (const SpriteString& s : strings) key.append(s.data.begin(), s.data.end());
  return key;
}

std::size_t LongestSuffix(const SpriteForm& form) {
  return form.grayLevels != 0 || form.mask == MaskLayout::kSeparate ? kLongestSuffix : 0;
}

[[noreturn]] void RefuseSize(int64_t width, int64_t height, int64_t maxWidth, int64_t maxHeight) {
  throw ConvertError(messages::PictureLargerThan(width, height, maxWidth, maxHeight));
}

}  // namespace

bool WantsGroupConversion(const GroupRequest& request) {
  const SpriteForm& form = request.form;
  return request.tile || request.frames || form.mask != MaskLayout::kNone || form.grayLevels != 0 || form.key;
}

bool WritesGroupFile(const GroupRequest& request) {
  const SpriteForm& form = request.form;
  return request.tile || request.frames || form.mask == MaskLayout::kSeparate || form.grayLevels != 0;
}

GroupBuilder::GroupBuilder(const GroupRequest& request) : request_(request) {}

void GroupBuilder::Add(const Bitmap& picture) {
  PictureStrings strings = StringsOf(picture, request_.form);
  if (request_.skipBlank && strings.blank) return;
  if (request_.dedupe && !seen_.insert(DedupeKey(strings.strings)).second) return;
  // Refused as soon as it is too large, so that a sheet or an animation of a great many
  // sprites is not held whole first.
  for (const SpriteString& s : strings.strings) dataSectionSize_ += calc_layout::kEntryDataAt + s.data.size();
  if (dataSectionSize_ > calc_layout::kLongestDataSection) {
    throw ConvertError(messages::kGroupTooLarge);
  }
  kept_.push_back(std::move(strings.strings));
}

std::vector<CalcVariable> GroupBuilder::Variables(std::string_view path) const {
  if (kept_.empty()) throw ConvertError(messages::kEverySpriteBlank);
  const bool numbered = request_.tile.has_value() || request_.frames;
  const GroupNames names(path, kept_.size(), numbered, LongestSuffix(request_.form));
  std::vector<CalcVariable> variables;
  for (std::size_t n = 0; n < kept_.size(); ++n) {
    for (const SpriteString& s : kept_[n]) variables.push_back({kStringVariableType, names.Name(n, s.suffix), s.data});
  }
  return variables;
}

std::vector<CalcVariable> GroupVariables(std::string_view path, const Bitmap& picture, const GroupRequest& request) {
  GroupBuilder builder(request);
  if (!request.tile) {
    builder.Add(picture);
  } else {
    const std::size_t tiles = CountTiles(picture, *request.tile);
    for (std::size_t n = 0; n < tiles; ++n) builder.Add(CutTile(picture, *request.tile, n));
  }
  return builder.Variables(path);
}

Bitmap DecodeGroupPicture(const PictureSource& picture, const GroupRequest& request) {
  const PictureSize size = picture.size();
  if (request.tile) {
    if (!FitsSheet(size.width, size.height)) RefuseSize(size.width, size.height, kMaxSheetWidth, kMaxSheetHeight);
  } else if (!FitsSprite(size.width, size.height)) {
    RefuseSize(size.width, size.height, kMaxSpriteWidth, kMaxSpriteHeight);
  }
  return picture.Decode();
}

bool NotesApply(const GroupRequest& request) {
  return request.form.reduction.IsDefault() && request.form.grayLevels == 0 && !request.form.key;
}

void AddNotes(DefaultRuleNotes& total, const DefaultRuleNotes& more) {
  total.nearWhiteSet += more.nearWhiteSet;
  total.lighterFirstColourSet += more.lighterFirstColourSet;
  total.separatingThreshold = more.separatingThreshold;
}

std::vector<CalcVariable> AnimationVariables(std::string_view path, const PictureSource& picture, const GroupRequest& request,
                                             DefaultRuleNotes* notes) {
  const PictureSize size = picture.size();
  if (!FitsSprite(size.width, size.height)) RefuseSize(size.width, size.height, kMaxSpriteWidth, kMaxSpriteHeight);
  GroupBuilder builder(request);
  picture.ForEachFrame([&](const Bitmap& shown) {
    builder.Add(shown);
    if (notes) AddNotes(*notes, NoteDefaultRule(shown));
  });
  return builder.Variables(path);
}

}  // namespace brindlewick
