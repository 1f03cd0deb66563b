#include "convert/default_rule_notes.h"

#include <algorithm>

#include "convert/luminance.h"

namespace brindlewick {
namespace {

int32_t TableColourLuminance(const std::array<uint8_t, 4>& blueGreenRed) {
  return RgbLuminance(uint32_t{blueGreenRed[2]} << 16 | uint32_t{blueGreenRed[1]} << 8 | blueGreenRed[0]);
}

void NoteLighterFirstColour(const Bitmap& picture, DefaultRuleNotes& notes) {
  const int32_t first = TableColourLuminance(picture.rawColourTable[0]);
  const int32_t second = TableColourLuminance(picture.rawColourTable[1]);
  if (first <= second) return;
  // The whole level at or just above the midpoint (128 for black and white), kept at or below
  // the lighter colour so that it sets the darker colour only. Two colours within one level of
  // each other look alike, and no threshold tells them apart: nothing to say then.
  const int32_t midpointRoundedUp = (first + second + 2 * kLuminanceScale - 1) / (2 * kLuminanceScale);
  const int32_t threshold = std::min(midpointRoundedUp, first / kLuminanceScale);
  if (threshold * kLuminanceScale <= second) return;
  notes.lighterFirstColourSet = static_cast<uint64_t>(std::count(picture.index.begin(), picture.index.end(), 0));
  notes.separatingThreshold = threshold;
}

void NoteNearWhite(const Bitmap& picture, DefaultRuleNotes& notes) {
  constexpr int32_t kNearWhite = kNearWhiteLuminance * kLuminanceScale;
  notes.nearWhiteSet = static_cast<uint64_t>(std::count_if(picture.argb.begin(), picture.argb.end(), [](uint32_t argb) {
    const int32_t shown = LuminanceOverWhite(argb);
    // The exact-white rule clears exactly the pixels that show pure white.
    return shown >= kNearWhite && shown < kWhiteLuminance;
  }));
}

}  // namespace

DefaultRuleNotes NoteDefaultRule(const Bitmap& picture) {
  DefaultRuleNotes notes;
  if (picture.sourceBitsPerPixel == 1) {
    NoteLighterFirstColour(picture, notes);
  } else {
    NoteNearWhite(picture, notes);
  }
  return notes;
}

}  // namespace brindlewick
