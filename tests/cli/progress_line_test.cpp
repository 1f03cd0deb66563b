#include "cli/progress_line.h"

#include <gtest/gtest.h>

namespace brindlewick::cli {
namespace {

struct ShorteningCase {
  const char* text;
  std::size_t columns;
  const char* shortened;
};

const ShorteningCase kCases[] = {
    {"/home/me/ship.bmp", 17, "/home/me/ship.bmp"},
    {"/home/me/ship.bmp", 16, "/home/...hip.bmp"},
    {"/home/me/ship.bmp", 5, "/...p"},
    {"/home/me/ship.bmp", 4, ""},  // not even one character on each side
    {"", 0, ""},
#ifndef _WIN32
    // "\xC3\xA9" is one character of two bytes: never split, so the line comes out shorter
    {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 7, "\xC3\xA9...\xC3\xA9"},
#endif
};

class Shortening : public testing::TestWithParam<ShorteningCase> {};

TEST_P(Shortening, CutsTheMiddleOnCharacterBoundaries) {
  const ShorteningCase& c = GetParam();
  EXPECT_EQ(ShortenedInTheMiddle(c.text, c.columns), c.shortened);
}

INSTANTIATE_TEST_SUITE_P(Texts, Shortening, testing::ValuesIn(kCases));

}  // namespace
}  // namespace brindlewick::cli
