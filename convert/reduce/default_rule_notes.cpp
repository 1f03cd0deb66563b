#include "convert/reduce/default_rule_notes.h"

#include <algorithm>
#include <array>

#include "convert/reduce/luminance.h"

namespace brindlewick {
namespace {

void NoteLighterFirstColour(const std::array<uint32_t, 2>& colours, uint64_t firstColourPixels,
                            DefaultRuleNotes& notes) {
  const int32_t first = RgbLuminance(colours[0]);
  const int32_t second = RgbLuminance(colours[1]);
  if (first <= second) return;
  // The whole level at or just above the midpoint (128 for black and white), kept at or below
  // the lighter colour so that it sets the darker colour only. Two colours within one level of
  // each other look alike, and no threshold tells them apart: nothing to say then.
  const int32_t midpointRoundedUp = (first + second + 2 * kLuminanceScale - 1) / (2 * kLuminanceScale);
  const int32_t threshold = std::min(midpointRoundedUp, first / kLuminanceScale);
  if (threshold * kLuminanceScale <= second) return;
  notes.lighterFirstColourSet = firstColourPixels;
  notes.separatingThreshold = threshold;
}

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// All ones when a pixel shows pure black or pure white over the white surface (opaque black,
// opaque white, or fully transparent), so that it is worth no luminance; else 0. Any other
// might show a mid-tone or a near white: an opaque grey or colour, or a partly transparent one
// (mixed with white, any colour may). Three comparisons of whole words, so that the loop over
// it vectorises into little.
constexpr uint32_t ShowsPure(uint32_t argb) {
  return (0u - static_cast<uint32_t>(argb == kOpaqueBlack)) | (0u - static_cast<uint32_t>(argb == kOpaqueWhite)) |
         (0u - static_cast<uint32_t>((argb >> 24) == 0));
}
// Pixels counted in a 32-bit word before the count is added to a 64-bit one.
constexpr std::size_t kWordCountedPixels = std::size_t{1} << 30;

// The near-white pixels the rule sets, and shaded art: many distinct mid-tone levels among the
// set pixels, and a good share of them mid-tones (default_rule_notes.h). Both come from the
// one histogram by whole luminance level.
void NoteLevels(const std::array<uint64_t, 256>& levels, DefaultRuleNotes& notes) {
  uint64_t set = 0, midTones = 0, nearWhite = 0;
  int midLevels = 0;
  for (int level = 0; level < 255; ++level) {
    set += levels[level];
    if (level >= kNearWhiteLuminance) nearWhite += levels[level];
    if (level >= kMidToneLuminance && level < kNearWhiteLuminance && levels[level] > 0) {
      midTones += levels[level];
      ++midLevels;
    }
  }
  notes.nearWhiteSet = nearWhite;
  if (midLevels >= kShadedArtLevels && midTones * kShadedArtShare >= set) {
    notes.shadedSet = midTones;
    notes.shadeLevels = midLevels;
  }
}

}  // namespace

// This runs on every default conversion, so a row first asks, in one loop without branches,
// whether it has any pixel worth a luminance: most have none, a sprite on a transparent
// background included. Every other pixel shows pure black (level 0) or pure white (which the
// notes never count), and only the black ones need counting.
void DefaultRuleTally::AddRow(std::span<const uint32_t> argb) {
  // Both in one loop, the black pixels counted in a word, which vectorises best, a part of
  // the row at a time.
  uint32_t allPure = 0xFFFFFFFFu;
  uint64_t black = 0;
  for (std::size_t start = 0; start < argb.size(); start += kWordCountedPixels) {
    const std::span<const uint32_t> part = argb.subspan(start, std::min(kWordCountedPixels, argb.size() - start));
    uint32_t partBlack = 0;
    for (const uint32_t pixel : part) {
      allPure &= ShowsPure(pixel);
      partBlack += static_cast<uint32_t>(pixel == kOpaqueBlack);
    }
    black += partBlack;
  }
  levels_[0] += black;
  if (allPure != 0) return;
  // Only the pixels that might show a shade take a luminance (a division, for a partly
  // transparent one): the rest show pure black, counted, or pure white, which is never.
  for (const uint32_t pixel : argb) {
    if (ShowsPure(pixel) == 0) ++levels_[static_cast<std::size_t>(LuminanceOverWhite(pixel) / kLuminanceScale)];
  }
}

void DefaultRuleTally::AddOneBitRow(std::span<const uint8_t> index) {
  // Counted in a word a part at a time, which vectorises (std::count's 64-bit count does not).
  for (std::size_t start = 0; start < index.size(); start += kWordCountedPixels) {
    const std::span<const uint8_t> part = index.subspan(start, std::min(kWordCountedPixels, index.size() - start));
    uint32_t first = 0;
    for (const uint8_t i : part) first += static_cast<uint32_t>(i == 0);
    firstColour_ += first;
  }
}

DefaultRuleNotes DefaultRuleTally::Notes(const std::optional<std::array<uint32_t, 2>>& oneBitColours) const {
  DefaultRuleNotes notes;
  if (oneBitColours) {
    NoteLighterFirstColour(*oneBitColours, firstColour_, notes);
  } else {
    NoteLevels(levels_, notes);
  }
  return notes;
}

DefaultRuleNotes NoteDefaultRule(const Bitmap& picture) {
  DefaultRuleTally tally;
  if (picture.oneBit) {
    tally.AddOneBitRow(picture.oneBit->index);
    return tally.Notes(picture.oneBit->colours);
  }
  tally.AddRow(picture.argb);
  return tally.Notes(std::nullopt);
}

}  // namespace brindlewick
