#include "convert/conversion.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "convert/calc/calc_file.h"
#include "convert/calc/calc_model.h"
#include "convert/calc/calc_file_reader.h"
#include "convert/calc/sprite_group_reader.h"
#include "convert/calc/variable_names.h"
#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/common/picture_size.h"
#include "convert/common/sprite_limit.h"
#include "convert/files/path_rules.h"
#include "convert/forms/png_pictures.h"
#include "convert/forms/png_writer.h"
#include "convert/reduce/alpha_cutoff.h"
#include "convert/reduce/monochrome.h"
#include "convert/reduce/sprite_reducer.h"
#include "convert/shape/picture_shaper.h"

namespace brindlewick {
namespace {

bool WantsGroup(const ConversionRequest& request) { return WantsGroupConversion(request.pieces); }

// The largest picture the form holds: the box a fit without a size of its own fills.
PictureSize LargestFor(OutputForm form) {
  if (const std::optional<CalcTarget> target = CalcTargetOf(form)) {
    const ModelSpec& spec = SpecOf(target->model);
    return {MaxWidth(spec), MaxHeight(spec, target->kind)};
  }
  return {kMaxSpriteWidth, kMaxSpriteHeight};
}

// The pieces carry the request's reduction beside the mask and grey levels, as each piece is
// reduced: the request's is the one rule, whatever the pieces held.
GroupRequest PiecesOf(const ConversionRequest& request) {
  GroupRequest pieces = request.pieces;
  pieces.form.reduction = request.reduction;
  pieces.spriteBox = LargestFor(request.form);
  pieces.shape = request.shape;
  return pieces;
}

// What must be refused before the picture is read: what the walk cannot make (a group of
// sprites as one picture variable or as pictures), a named output that would leave the
// variable (or label) inside without a name, the picture as its own output (it would be
// replaced by what was made from it), and an output that may not be replaced (a folder, a
// device, a write-protected file). A sprite's hex line carries no name, so only a folder
// fails it.
void RefuseBeforeReading(const ConversionRequest& request, const std::string& output, FileSystem& fs) {
  if (WantsGroup(request) && (IsPictureForm(request.form) || request.form == OutputForm::kPng)) {
    throw ConvertError(messages::kGroupNotOneScreen);
  }
  if (!request.name.empty()) {
    if (const std::string refusal = NameRefusalFor(request.form, request.name); !refusal.empty()) {
      throw ConvertError(refusal);
    }
  }
  const bool namesVariables = (request.form != OutputForm::kHex || WantsGroup(request)) && NamedAfterFile(request.form);
  if (!request.outputPath.empty() && namesVariables && request.name.empty() && VariableNameField(output).length == 0) {
    throw ConvertError(messages::CannotCreateFile(output));
  }
  if (fs.IsSameFile(request.picturePath, output) || !fs.MayReplace(output)) {
    throw ConvertError(messages::CannotCreateFile(output));
  }
  // The level's map written over the tileset its tiles are in would lose them all.
  const std::string& tileset = request.pieces.tileset;
  if (!tileset.empty() && (tileset == output || fs.IsSameFile(tileset, output))) {
    throw ConvertError(messages::TilesetIsOutput(tileset));
  }
}

// The name a request's variables are made from, before it is cut: the one asked for, or the
// output's file name without its extension.
std::string BaseNameOf(const ConversionRequest& request, const std::string& output) {
  return request.name.empty() ? std::string(UncutNameFor(output)) : request.name;
}

// A calculator file's every name must be one the calculator takes; the text forms' labels are
// made from them as they stand.
void RefuseNamesNotTaken(const ConversionRequest& request, const std::vector<std::string>& names) {
  const std::optional<CalcTarget> target = CalcTargetOf(request.form);
  // A picture named Pic1 ... Pic0 takes no name from its file.
  if (!request.calculatorNames || !target || !NamedAfterFile(request.form)) return;
  for (const std::string& name : names) {
    if (const std::string fault = NameFault(name); !fault.empty()) {
      throw ConvertError(messages::NameNotTaken(name, SpecOf(target->model).name, fault));
    }
  }
}

// A picture named after its file gives its variable no name when that name is empty
// (".bmp"): the picture's own fault, told as such once it is converted, so that a picture
// that cannot be read says so first. A group's names are checked as they are given.
void RefuseNamelessPicture(const ConversionRequest& request, const std::string& output) {
  if (request.outputPath.empty() && request.name.empty() && NamedAfterFile(request.form) &&
      VariableNameField(output).length == 0) {
    throw ConvertError(messages::kNoVariableName);
  }
}


// The size the picture comes out at once shaped, from its header alone. Throws for a crop
// that reaches outside it.
PictureSize ShapedSize(const PictureSource& source, const ShapeOptions& shape, OutputForm form) {
  return shape.IsNone() ? source.size() : PlanShape(source.size(), shape, LargestFor(form)).shaped;
}

// The picture reduced as its rows are read, each row cut off, counted and reduced while it is
// in cache: a PNG picture that is not interlaced is never held whole.
SpriteReducer::Result ReducedAsRead(const PictureSource& source, const ReductionOptions& options) {
  SpriteReducer reducer(source.size().width, source.size().height, options);
  const std::optional<std::array<uint32_t, 2>> colours = source.ReadRows(
      0, source.size().height, [&reducer](const PictureSource::Row& row) { reducer.AddRow(row.argb, row.oneBitIndex); });
  return reducer.Finish(colours);
}

// The one sprite of a picture whose headers are read: refused by the size it comes out at
// (crTooLarge) before any pixel is read, else decoded, shaped, its default rule's notes taken,
// reduced and packed.
ConvertOutcome SpriteOf(const PictureSource& source, const ReductionOptions& options, OutputForm form,
                        const ShapeOptions& shape) {
  ConvertOutcome outcome;
  outcome.width = source.size().width;
  outcome.height = source.size().height;
  const PictureSize shaped = ShapedSize(source, shape, form);
  if (!FitsForm(form, shaped.width, shaped.height)) {
    outcome.result = crTooLarge;
    outcome.width = shaped.width;
    outcome.height = shaped.height;
    return outcome;
  }
  SpriteReducer::Result reduced = shape.IsNone() ? ReducedAsRead(source, options)
                                                 : ReduceSprite(ReadShaped(source, shape, LargestFor(form)), options);
  outcome.sprite = std::move(reduced.sprite);
  outcome.notes = reduced.notes;
  return outcome;
}

// The strings of every piece of the picture, named after `base`, with the size of each piece
// for the text forms' comments, and the tileset grown by the picture's new tiles.
struct GroupPieces {
  BuiltGroup built;
  PictureSize piece;
  DefaultRuleNotes notes;
  std::optional<OutputFile> grownTileset;
};

// A file is there when it is the same file as itself.
bool Exists(FileSystem& fs, const std::string& path) { return fs.IsSameFile(path, path); }

// The shared tileset the request names, read whole (a calculator file is at most 64 KiB); a
// set that is not there yet starts empty when it may grow.
Tileset OpenTileset(const GroupRequest& pieces, FileSystem& fs) {
  const std::string& path = pieces.tileset;
  // The tiles are compared as they are written: turned, when the sheet's tiles are.
  TileSize tile = *pieces.tile;
  if (pieces.shape.SwapsSides()) std::swap(tile.width, tile.height);
  if (pieces.growTileset && !Exists(fs, path)) return Tileset(path, std::nullopt, pieces.form, tile, true);
  const std::unique_ptr<InputFile> input = fs.OpenForReading(path);
  if (input->Size() > static_cast<int64_t>(calc_layout::kLongestFile)) {
    throw ConvertError(messages::NotATileset(path, "it is larger than any calculator file"));
  }
  const std::vector<uint8_t> bytes = input->ReadAt(0, static_cast<std::size_t>(input->Size()));
  return Tileset(path, std::span<const uint8_t>(bytes), pieces.form, tile, pieces.growTileset);
}

GroupPieces GroupOf(const PictureSource& source, const GroupRequest& pieces, const std::string& base, FileSystem& fs) {
  GroupPieces group;
  DefaultRuleNotes* notes = NotesApply(pieces) ? &group.notes : nullptr;
  if (pieces.frames) {
    group.built = AnimationVariables(base, source, pieces, notes);
    group.piece = ShapedSize(source, pieces.shape, OutputForm::kString);
    return group;
  }
  Bitmap picture = DecodeGroupPicture(source, pieces);
  ApplyAlphaCutoff(picture, pieces.form.reduction);
  if (!pieces.tileset.empty() && pieces.tile) {
    Tileset tileset = OpenTileset(pieces, fs);
    group.built = GroupVariables(base, picture, pieces, &tileset);
    if (tileset.Grown()) group.grownTileset = OutputFile{tileset.path(), CalcFileBytes(tileset.Variables())};
  } else {
    group.built = GroupVariables(base, picture, pieces);
  }
  if (notes) group.notes = NoteDefaultRule(picture);
  group.piece = PictureSize{picture.width, picture.height};
  if (pieces.tile) {
    group.piece = pieces.shape.SwapsSides() ? PictureSize{pieces.tile->height, pieces.tile->width}
                                            : PictureSize{pieces.tile->width, pieces.tile->height};
  }
  return group;
}

// The pieces of a group each become a sprite of the form's model: a tile (or, without tiles,
// the picture or a frame) larger than its variable holds is refused from the header. A shaped
// one is checked as it is written (FormFileBytes), once its size is known.
void RefusePiecesTooLarge(const ConversionRequest& request, PictureSize pictureSize) {
  if (!request.shape.IsNone()) return;
  const PictureSize piece =
      request.pieces.tile ? PictureSize{request.pieces.tile->width, request.pieces.tile->height} : pictureSize;
  if (!FitsForm(request.form, piece.width, piece.height)) {
    throw ConvertError(TooLargeForForm(request.form, piece.width, piece.height, request.pieces.tile.has_value()));
  }
}

// Every name the group's file holds, in order.
std::vector<std::string> NamesOf(const BuiltGroup& built) {
  std::vector<std::string> names;
  for (const CalcVariable& v : built.variables) names.push_back(v.name);
  if (built.map) names.push_back(built.mapName);
  return names;
}

// A picture to the one file of its form; none when it is too large for the form. The picture
// is closed when this returns, before its output is written.
std::vector<OutputFile> FilesOfPicture(const ConversionRequest& request, const std::string& output, FileSystem& fs,
                                       ConversionResult& result) {
  const std::unique_ptr<InputFile> input = fs.OpenForReading(request.picturePath);
  const PictureSource source(*input, request.formats);
  result.width = source.size().width;
  result.height = source.size().height;
  FormContent content;
  content.outputPath = output;
  content.picturePath = request.picturePath;
  const std::string base = BaseNameOf(request, output);
  GroupPieces group;
  std::vector<OutputFile> files;
  if (WantsGroup(request)) {
    RefusePiecesTooLarge(request, source.size());
    group = GroupOf(source, PiecesOf(request), base, fs);
    const BuiltGroup& built = group.built;
    result.notes = group.notes;
    content.pieceWidth = group.piece.width;
    content.pieceHeight = group.piece.height;
    content.group = built.variables;
    content.variableName = std::string_view(base).substr(0, kNameFieldSize);
    if (built.map) {
      content.map = &*built.map;
      content.mapName = built.mapName;
    }
    result.variableNames = NamesOf(built);
    if (built.baseCut) result.cutFrom = base;
    // The tileset first: should the map then fail to be written, the set has only gained tiles.
    if (group.grownTileset) files.push_back(std::move(*group.grownTileset));
  } else {
    ConvertOutcome outcome = SpriteOf(source, request.reduction, request.form, request.shape);
    RefuseNamelessPicture(request, output);
    result.result = outcome.result;
    if (outcome.result == crTooLarge) {
      result.width = outcome.width;
      result.height = outcome.height;
      return {};
    }
    result.notes = outcome.notes;
    result.sprite = std::move(outcome.sprite);
    const PictureSize shaped = ShapedSize(source, request.shape, request.form);
    content.pieceWidth = shaped.width;
    content.pieceHeight = shaped.height;
    content.sprite = &result.sprite;
    const std::string name = VariableNameShown(request.form, output, request.name);
    content.variableName = request.name;
    result.variableNames = {name};
    if (request.name.empty() && NamedAfterFile(request.form) && name.size() < base.size()) result.cutFrom = base;
  }
  if (!request.pieces.frames) result.frames = source.FrameCount();
  RefuseNamesNotTaken(request, result.variableNames);
  files.push_back(OutputFile{output, FormFileBytes(request.form, content)});
  // A hex line names no variable.
  if (request.form == OutputForm::kHex) {
    result.variableNames.clear();
    result.cutFrom.clear();
  }
  if (!result.variableNames.empty()) result.variableName = result.variableNames.front();
  return files;
}

// A calculator file back to pictures: a group's (or an interleaved mask's) one per sprite, any
// other sprite file's one.
std::vector<OutputFile> PicturesOfCalcFile(const ConversionRequest& request, const std::string& output, FileSystem& fs,
                                         ConversionResult& result) {
  const std::string& calcFile = request.picturePath;
  const std::unique_ptr<InputFile> input = fs.OpenForReading(calcFile);
  if (const std::optional<SpriteGroup> group = ReadIfSpriteGroup(*input)) {
    if (group->sprites.empty()) throw ConvertError(messages::kMapHoldsNoSprite);
    std::vector<OutputFile> files = GroupPngFiles(group->sprites, output);
    // A group file named like one of its pictures would be replaced by it.
    for (const OutputFile& file : files) {
      if (fs.IsSameFile(calcFile, file.path)) throw ConvertError(messages::CannotCreateFile(file.path));
    }
    return files;
  }
  // A calculator file named like its PNG would be replaced by its own picture.
  if (fs.IsSameFile(calcFile, output)) throw ConvertError(messages::CannotCreateFile(output));
  const SpriteVarFile one = ReadSpriteVarFile(*input, FileNameSays(calcFile));
  result.width = one.sprite.width;
  result.height = one.sprite.height;
  result.sprite = one.sprite;
  return {OutputFile{output, SpritePngBytes(one.sprite)}};
}

}  // namespace

void WriteStringVarFile(const std::string& path, const TSpriteImage& sprite, FileSystem& fs) {
  const OutputFile file{path, StringVarFileBytes(path, sprite)};
  ReplaceFiles(std::span(&file, 1), fs);
}

std::string SpriteFileName(std::string_view picturePath) { return FormFileName(picturePath, OutputForm::kString); }

std::string OutputPathFor(const ConversionRequest& request) {
  if (!request.outputPath.empty()) return request.outputPath;
  const std::string& picture = request.picturePath;
  if (request.form == OutputForm::kPng) return SpritePngFileName(picture);
  if (!GroupExtension(request.form).empty() && WritesGroupFile(request.pieces)) {
    return std::string(WithoutExtension(picture)) + std::string(GroupExtension(request.form));
  }
  return FormFileName(picture, request.form);
}

ConversionResult Convert(const ConversionRequest& request, FileSystem& fs) {
  ConversionResult result;
  result.outputPath = OutputPathFor(request);
  std::vector<OutputFile> files;
  const bool backToPictures = request.form == OutputForm::kPng && !WantsGroup(request);
  if (backToPictures) {
    files = PicturesOfCalcFile(request, result.outputPath, fs, result);
  } else {
    RefuseBeforeReading(request, result.outputPath, fs);
    files = FilesOfPicture(request, result.outputPath, fs, result);
  }
  // The one place the conversion writes; RefuseBeforeReading has asked already whether the
  // output may be replaced.
  ReplaceFiles(files, fs, backToPictures ? std::string() : result.outputPath);
  for (const OutputFile& file : files) result.written.push_back(file.path);
  return result;
}

ConversionResult ConvertPicture(const std::string& path, FileSystem& fs, const ReductionOptions& options) {
  ConversionRequest request;
  request.picturePath = path;
  request.reduction = options;
  return Convert(request, fs);
}

TConvertResult ConvertBitmapFile(const std::string& path, FileSystem& fs) {
  ConversionRequest request;
  request.picturePath = path;
  request.formats = PictureSource::Formats::kBmpOnly;
  request.calculatorNames = false;
  return Convert(request, fs).result;
}

ConvertOutcome ConvertPictureBytes(std::span<const uint8_t> picture, const ReductionOptions& options,
                                   PictureSource::Formats formats, const ShapeOptions& shape) {
  MemoryFile file(picture);
  const PictureSource source(file, formats);
  return SpriteOf(source, options, OutputForm::kString, shape);
}

}  // namespace brindlewick
