#pragma once

// What the default rule did to a picture that its artist may not expect, so that the command
// line can say so and name the option that helps.

#include <cstdint>

#include "convert/decode/picture.h"

namespace brindlewick {

// Pixels showing at least this luminance (but not pure white) look white and yet are set by
// the exact-white rule: anti-aliased edges, a background saved through a lossy step.
inline constexpr int kNearWhiteLuminance = 240;

struct DefaultRuleNotes {
  // Pictures other than 1-bit ones: the pixels set although they show nearly white.
  uint64_t nearWhiteSet = 0;
  // 1-bit pictures whose first colour-table colour is the lighter one: the pixels of that
  // colour, which the index rule sets.
  uint64_t lighterFirstColourSet = 0;
  // For those: the threshold halfway between the two colours' luminances, which sets the
  // darker colour's pixels instead.
  int separatingThreshold = 0;
};

DefaultRuleNotes NoteDefaultRule(const Bitmap& picture);

}  // namespace brindlewick
