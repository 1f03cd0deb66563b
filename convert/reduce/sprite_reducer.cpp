#include "convert/reduce/sprite_reducer.h"

#include <algorithm>

#include "convert/reduce/alpha_cutoff.h"
#include "convert/decode/picture_rows.h"

namespace brindlewick {

SpriteReducer::SpriteReducer(int64_t width, int64_t height, const ReductionOptions& options)
    : options_(options), width_(width), height_(height), rows_(width, height, options) {
  if (options_.IsDefault()) tally_.emplace();
  if (options_.alphaCutoff) cutOff_.resize(static_cast<std::size_t>(width));
}

void SpriteReducer::AddRow(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex) {
  if (y_ >= height_) return;
  ++y_;
  if (options_.alphaCutoff) {
    std::copy(argb.begin(), argb.begin() + static_cast<std::ptrdiff_t>(cutOff_.size()), cutOff_.begin());
    CutOffAlpha(cutOff_, *options_.alphaCutoff);
    argb = cutOff_;
  }
  if (tally_) {
    if (oneBitIndex.empty()) {
      tally_->AddRow(argb);
    } else {
      tally_->AddOneBitRow(oneBitIndex);
    }
  }
  rows_.ReduceRow(argb, oneBitIndex);
}

SpriteReducer::Result SpriteReducer::Finish(const std::optional<std::array<uint32_t, 2>>& oneBitColours) {
  if (y_ < height_) {
    const std::vector<uint32_t> white(static_cast<std::size_t>(width_), 0xFFFFFFFFu);
    while (y_ < height_) AddRow(white, {});
  }
  Result result;
  result.sprite = rows_.Finish().sprite;
  if (tally_) result.notes = tally_->Notes(oneBitColours);
  return result;
}

SpriteReducer::Result ReduceSprite(const Bitmap& picture, const ReductionOptions& options) {
  SpriteReducer reducer(picture.width, picture.height, options);
  ForEachPictureRow(picture, [&reducer](std::span<const uint32_t> argb, std::span<const uint8_t> index) {
    reducer.AddRow(argb, index);
  });
  return reducer.Finish(picture.oneBit ? std::optional(picture.oneBit->colours) : std::nullopt);
}

}  // namespace brindlewick
