// Our LZW decoder against a compressing encoder: the fixtures of gif_builder.h send every index
// as its own code, so they never reach long strings, a full table or the code the table is
// about to get.

#include "convert/decode/gif_lzw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>
#include <utility>

#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "tests/support/gif_builder.h"

namespace brindlewick {
namespace {

// A plain LZW encoder, as GIF encoders write: the longest known string, then a new entry.
// With `clearWhenFull` it starts over once the table is full, else it goes on with the full
// table (as some encoders do). The code width follows the decoder's table.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& indices, int minCodeSize, bool clearWhenFull) {
  const int clear = 1 << minCodeSize;
  std::vector<uint8_t> packed;
  uint32_t bits = 0;
  int count = 0, width = 0, encoderNext = 0, decoderNext = 0;
  bool firstAfterClear = true;
  std::map<std::pair<int, uint8_t>, int> table;
  const auto put = [&](int code) {
    bits |= static_cast<uint32_t>(code) << count;
    for (count += width; count >= 8; count -= 8, bits >>= 8) packed.push_back(static_cast<uint8_t>(bits));
  };
  const auto startOver = [&] {
    put(clear);  // in the width the decoder reads it in
    table.clear();
    width = minCodeSize + 1;
    encoderNext = decoderNext = clear + 2;
    firstAfterClear = true;
  };
  const auto send = [&](int code) {
    put(code);
    if (!firstAfterClear && decoderNext < 4096 && ++decoderNext == (1 << width) && width < 12) ++width;
    firstAfterClear = false;
  };
  width = minCodeSize + 1;
  startOver();
  int string = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const auto known = table.find({string, indices[i]});
    if (known != table.end()) {
      string = known->second;
      continue;
    }
    send(string);
    if (encoderNext < 4096) table[{string, indices[i]}] = encoderNext++;
    else if (clearWhenFull) startOver();
    string = indices[i];
  }
  send(string);
  put(clear + 1);
  if (count > 0) packed.push_back(static_cast<uint8_t>(bits));
  return test::GifSubBlocks(static_cast<uint8_t>(minCodeSize), packed);
}

struct LzwCase {
  const char* name;
  int64_t width, height;
  GifRect visible;  // in frame coordinates (the frame at the screen's top left)
  bool interlaced;
  int colours;      // indices drawn from 0..colours-1; 1 gives one long run
  int runLength;    // each random index repeated this often
  bool clearWhenFull;
};

// The rows of an interlaced frame as stored: passes from rows 0, 4, 2, 1 by 8, 8, 4, 2.
std::vector<int64_t> StoredRowOrder(int64_t height, bool interlaced) {
  std::vector<int64_t> order;
  const int64_t start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
    for (int64_t y = interlaced ? start[pass] : 0; y < height; y += interlaced ? step[pass] : 1) order.push_back(y);
  }
  return order;
}

class GifLzw : public testing::TestWithParam<LzwCase> {};

TEST_P(GifLzw, GivesTheVisiblePixelsOfWhatAnEncoderCompressed) {
  const LzwCase& c = GetParam();
  std::mt19937 random(7);
  std::vector<uint8_t> picture(static_cast<std::size_t>(c.width * c.height));  // top row first
  for (std::size_t i = 0; i < picture.size(); i += static_cast<std::size_t>(c.runLength)) {
    const auto index = static_cast<uint8_t>(random() % static_cast<unsigned>(c.colours));
    std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(i), std::min<std::size_t>(c.runLength, picture.size() - i), index);
  }
  std::vector<uint8_t> stored;
  for (const int64_t y : StoredRowOrder(c.height, c.interlaced)) {
    stored.insert(stored.end(), picture.begin() + y * c.width, picture.begin() + (y + 1) * c.width);
  }
  const int minCodeSize = std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(c.colours - 1))));
  GifFrameLayout frame;
  frame.rect = {0, 0, c.width, c.height};
  frame.visible = c.visible;
  frame.interlaced = c.interlaced;
  const int64_t rows = c.interlaced ? c.height : c.visible.top + c.visible.height;

  const std::vector<uint8_t> got = DecodeGifLzw(Compress(stored, minCodeSize, c.clearWhenFull), frame, rows);

  std::vector<uint8_t> expected;
  for (int64_t y = c.visible.top; y < c.visible.top + c.visible.height; ++y) {
    const auto row = picture.begin() + y * c.width + c.visible.left;
    expected.insert(expected.end(), row, row + c.visible.width);
  }
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, GifLzw,
    testing::Values(LzwCase{"wholeFrameManyColours", 128, 64, {0, 0, 128, 64}, false, 256, 1, true},
                    LzwCase{"wholeFrameFullTableKept", 128, 64, {0, 0, 128, 64}, false, 256, 1, false},
                    LzwCase{"fewColoursLongStrings", 300, 70, {0, 0, 128, 64}, false, 3, 5, true},
                    LzwCase{"oneColourStringsAcrossRows", 4096, 64, {0, 0, 128, 64}, false, 1, 1, false},
                    LzwCase{"runsPartlyOnScreen", 1000, 40, {37, 5, 91, 30}, false, 4, 300, true},
                    LzwCase{"interlaced", 130, 61, {2, 3, 120, 50}, true, 16, 2, true},
                    LzwCase{"oneColumnWide", 1, 3000, {0, 0, 1, 64}, false, 2, 7, false},
                    LzwCase{"twoColoursTwoBitCodes", 64, 64, {0, 0, 64, 64}, false, 2, 1, true}),
    [](const testing::TestParamInfo<LzwCase>& info) { return info.param.name; });

struct RefusalCase {
  const char* name;
  std::vector<uint8_t> data;  // one 4 x 1 frame, minimum code size 2 (clear 4, end 5)
};

class GifLzwRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(GifLzwRefusal, RefusesTheDataAsNotValid) {
  GifFrameLayout frame;
  frame.rect = frame.visible = {0, 0, 4, 1};
  try {
    DecodeGifLzw(GetParam().data, frame, 1);
    ADD_FAILURE() << "decoded";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), messages::kGifDataNotValid);
  }
}

// Codes of 3 bits, least significant first: clear (4), then the codes named.
INSTANTIATE_TEST_SUITE_P(
    Damage, GifLzwRefusal,
    testing::Values(RefusalCase{"endCodeBeforeThePixels", {2, 2, 0x44, 0x0A, 0}},        // clear 0 1 end
                    RefusalCase{"dataEndsBeforeThePixels", {2, 1, 0x04, 0}},             // clear 0 (and 2 bits)
                    RefusalCase{"codePastTheTable", {2, 2, 0xC4, 0x01, 0}},               // clear 0 7: the next entry is 6
                    RefusalCase{"firstCodeNotAPixel", {2, 2, 0x34, 0x00, 0}},             // clear 6, with no string before
                    RefusalCase{"codeSizePastEight", {9, 2, 0x00, 0x00, 0}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brindlewick
