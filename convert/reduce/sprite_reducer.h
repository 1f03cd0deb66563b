#pragma once

// A picture to its sprite as its rows come, top row first, so that a decoder that gives rows
// (PictureSource::ReadRows) never needs the whole picture held: each row is cut off at the
// alpha asked for, counted for the default rule's notes and reduced while it is in cache. The
// same steps as ApplyAlphaCutoff, NoteDefaultRule and ReduceToMonochrome over the whole
// picture, by the same code, with the same results.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "convert/common/sprite_image.h"
#include "convert/decode/picture.h"
#include "convert/reduce/default_rule_notes.h"
#include "convert/reduce/monochrome.h"
#include "convert/reduce/reduction_options.h"

namespace brindlewick {

class SpriteReducer {
 public:
  SpriteReducer(int64_t width, int64_t height, const ReductionOptions& options);

  // The next row: its `width` pixels of 0xAARRGGBB and, for a one-bit picture, their
  // colour-table indices (else empty). Rows past the height are ignored.
  void AddRow(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex);

  struct Result {
    TSpriteImage sprite;
    DefaultRuleNotes notes;  // none unless the options are the default rule
  };
  // `oneBitColours`: a one-bit picture's two colours, as the reader gives them at the end.
  // Rows never given count as opaque white, as the readers leave the rows a short file lacks.
  Result Finish(const std::optional<std::array<uint32_t, 2>>& oneBitColours);

 private:
  ReductionOptions options_;
  int64_t width_, height_;
  int64_t y_ = 0;  // the next row
  MonochromeRows rows_;
  std::optional<DefaultRuleTally> tally_;  // for the default rule only
  std::vector<uint32_t> cutOff_;           // a row with its alpha cut off, when asked
};

// A whole picture (one the shaping has made, say) by the same steps.
SpriteReducer::Result ReduceSprite(const Bitmap& picture, const ReductionOptions& options);

}  // namespace brindlewick
