#pragma once

// What the default rule did to a picture that its artist may not expect, so that the command
// line and the window's preview can say so and name the choice that helps
// (default_rule_notes_text.h).

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "convert/decode/picture.h"

namespace brindlewick {

// Pixels showing at least this luminance (but not pure white) look white and yet are set by
// the exact-white rule: anti-aliased edges, a background saved through a lossy step.
inline constexpr int kNearWhiteLuminance = 240;

// Shaded art: the picture's set pixels show many levels of grey between dark and nearly
// white, and many of them do. The default rule sets them all, and so does any threshold that
// keeps the dark parts: only dithering keeps the shading.
inline constexpr int kMidToneLuminance = 64;  // mid-tones: from this level up to nearly white
inline constexpr int kShadedArtLevels = 8;    // at least this many distinct mid-tone levels
inline constexpr int kShadedArtShare = 4;     // and at least 1 in this many set pixels a mid-tone

struct DefaultRuleNotes {
  // Pictures other than 1-bit ones: the pixels set although they show nearly white.
  uint64_t nearWhiteSet = 0;
  // 1-bit pictures whose first colour-table colour is the lighter one: the pixels of that
  // colour, which the index rule sets.
  uint64_t lighterFirstColourSet = 0;
  // For those: the threshold halfway between the two colours' luminances, which sets the
  // darker colour's pixels instead.
  int separatingThreshold = 0;
  // Pictures other than 1-bit ones, when they are shaded art: the set pixels in mid-tones, and
  // how many distinct levels (whole luminance levels) they show.
  uint64_t shadedSet = 0;
  int shadeLevels = 0;
};

// The counts the notes are made from, taken a row at a time, top row first or in any order:
// every row of a picture, each given once, leaves the same counts as the picture whole.
class DefaultRuleTally {
 public:
  // A row of a picture other than a one-bit one, as the reduction sees it (alpha cut off).
  void AddRow(std::span<const uint32_t> argb);
  // A row of a one-bit picture: its colour-table indices.
  void AddOneBitRow(std::span<const uint8_t> index);

  // The notes on the rows counted: a one-bit picture's when `oneBitColours` (its two colours)
  // are given, else those of the pixels' levels.
  DefaultRuleNotes Notes(const std::optional<std::array<uint32_t, 2>>& oneBitColours) const;

 private:
  // Pixels by the whole luminance level they show over white; 255 only for pure white.
  std::array<uint64_t, 256> levels_{};
  uint64_t firstColour_ = 0;  // one-bit pixels of the first colour-table entry
};

DefaultRuleNotes NoteDefaultRule(const Bitmap& picture);

}  // namespace brindlewick
