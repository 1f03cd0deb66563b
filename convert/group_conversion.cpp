#include "convert/group_conversion.h"

#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/gif_animation.h"
#include "convert/group_source.h"
#include "convert/path_rules.h"
#include "convert/picture_reader.h"
#include "convert/sprite.h"
#include "convert/variable_names.h"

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

std::string GroupFileName(std::string_view picturePath, const GroupRequest& request) {
  if (request.output != OutputForm::kString) return FormFileName(picturePath, request.output);
  return std::string(WithoutExtension(picturePath)) + (WritesGroupFile(request) ? ".86g" : ".86s");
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

Bitmap DecodeGroupPicture(InputFile& file, const GroupRequest& request) {
  const PictureSize size = ReadPictureSize(file);
  if (request.tile) {
    if (!FitsSheet(size.width, size.height)) RefuseSize(size.width, size.height, kMaxSheetWidth, kMaxSheetHeight);
  } else if (!FitsSprite(size.width, size.height)) {
    RefuseSize(size.width, size.height, kMaxSpriteWidth, kMaxSpriteHeight);
  }
  return ReadPicture(file);
}

namespace {

// Whether the default rule's notes say anything true of what is written: not for grey levels
// or other reduction options, nor where a key colour clears pixels the notes would count.
bool NotesApply(const GroupRequest& request) {
  return request.form.reduction.IsDefault() && request.form.grayLevels == 0 && !request.form.key;
}

void AddNotes(DefaultRuleNotes& total, const DefaultRuleNotes& more) {
  total.nearWhiteSet += more.nearWhiteSet;
  total.lighterFirstColourSet += more.lighterFirstColourSet;
  total.separatingThreshold = more.separatingThreshold;
}

}  // namespace

std::vector<CalcVariable> AnimationVariables(std::string_view path, InputFile& file, const GroupRequest& request,
                                             DefaultRuleNotes* notes) {
  const PictureSize size = ReadPictureSize(file);
  if (!FitsSprite(size.width, size.height)) RefuseSize(size.width, size.height, kMaxSpriteWidth, kMaxSpriteHeight);
  GroupBuilder builder(request);
  auto add = [&](const Bitmap& shown) {
    builder.Add(shown);
    if (notes) AddNotes(*notes, NoteDefaultRule(shown));
  };
  // A picture that is not a GIF is an animation of one frame.
  if (DetectPictureFormat(file) == PictureFormat::kGif) {
    ForEachGifFrame(file, add);
  } else {
    add(ReadPicture(file));
  }
  return builder.Variables(path);
}

namespace {

// The bytes of the file at `target` for the group in the request's form.
std::vector<uint8_t> GroupFileBytes(const std::string& target, std::string_view picturePath, PictureSize piece,
                                    const std::vector<CalcVariable>& variables, OutputForm form) {
  switch (form) {
    case OutputForm::kAsm: {
      const std::string groupName = VariableNameFor(target);
      return TextFileBytes(GroupAsmSource({FileNamePart(picturePath), piece.width, piece.height, groupName}, variables));
    }
    case OutputForm::kHex: return TextFileBytes(GroupHexLines(variables));
    case OutputForm::kString:
    case OutputForm::kPicture: break;  // a picture variable is refused before any conversion
  }
  return CalcFileBytes(variables);
}

}  // namespace

DefaultRuleNotes ConvertPictureToGroup(const std::string& path, const GroupRequest& request, const std::string& outputPath,
                                       FileSystem& fs) {
  const std::string target = outputPath.empty() ? GroupFileName(path, request) : outputPath;
  // A picture already named like its calculator file would be replaced by its own sprites.
  if (fs.IsSameFile(path, target)) throw ConvertError(messages::CannotCreateFile(target));
  // The variables are named after a named output too, so one with nothing before its
  // extension (or a folder) names none.
  if (!outputPath.empty() && VariableNameField(target).length == 0) throw ConvertError(messages::CannotCreateFile(target));
  // The variables are named after the file they go into, as a single sprite's is; the picture
  // is closed before that file is written.
  std::vector<CalcVariable> variables;
  DefaultRuleNotes notes;
  PictureSize piece;
  {
    const std::unique_ptr<InputFile> file = fs.OpenForReading(path);
    // The size of each piece the strings come from: the animation's screen, a tile, the picture.
    if (request.frames) {
      variables = AnimationVariables(target, *file, request, NotesApply(request) ? &notes : nullptr);
      piece = ReadPictureSize(*file);
    } else {
      const Bitmap picture = DecodeGroupPicture(*file, request);
      variables = GroupVariables(target, picture, request);
      if (NotesApply(request)) notes = NoteDefaultRule(picture);
      piece = request.tile ? PictureSize{request.tile->width, request.tile->height}
                           : PictureSize{picture.width, picture.height};
    }
  }
  ReplaceFile(target, GroupFileBytes(target, path, piece, variables, request.output), fs);
  return notes;
}

}  // namespace brindlewick
