#include "convert/calc/calc_variable.h"

#include <gtest/gtest.h>

#include <functional>

namespace brindlewick {
namespace {

const std::vector<CalcVariable> kTwo = {{0x0C, "ab", {3, 0, 8, 1, 0xFF}}, {0x11, "LONGNAME", {2, 0, 8, 0xAA}}};

TEST(CalcVariable, SeveralVariablesFollowOneAnotherUnderOneChecksum) {
  const std::vector<uint8_t> f = CalcFileBytes(kTwo);
  // After the 53-byte header: the data-section length 41 = 21 + 20, the two entries, the checksum.
  const std::vector<uint8_t> expected = {
      41, 0,                                                         //
      12, 0, 5, 0, 0x0C, 2, 'a', 'b', ' ', ' ', ' ', ' ', ' ', ' ', 5, 0, 3, 0, 8, 1, 0xFF,  //
      12, 0, 4, 0, 0x11, 8, 'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E', 4, 0, 2, 0, 8, 0xAA,     //
      0xE4, 0x05};
  ASSERT_EQ(f.size(), 53 + expected.size());
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 53, f.end()), expected);

  const std::vector<CalcVariable> back = ReadCalcFile(f);
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].type, kTwo[i].type);
    EXPECT_EQ(back[i].name, kTwo[i].name);
    EXPECT_EQ(back[i].data, kTwo[i].data);
  }
}

TEST(CalcVariable, WriterRefusesWhatItsFieldsCannotHold) {
  const std::vector<std::vector<CalcVariable>> cases = {
      {},                                                      // no variable at all
      {{0x0C, "NINECHARS", {0}}},                              // a name past the 8-byte field
      {{0x0C, "a", std::vector<uint8_t>(65536)}},              // data past its 2-byte length
      {{0x0C, "a", std::vector<uint8_t>(40000)}, {0x0C, "b", std::vector<uint8_t>(40000)}},  // the section past its length
  };
  for (const auto& variables : cases) {
    try {
      CalcFileBytes(variables);
      ADD_FAILURE() << variables.size() << " variables accepted";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), "Range check error");
    }
  }
}

TEST(CalcVariable, ReaderRefusesDamagedFiles) {
  const std::vector<uint8_t> good = CalcFileBytes(kTwo);
  using Damage = std::function<void(std::vector<uint8_t>&)>;
  struct Case {
    const char* reason;
    Damage damage;
  };
  const auto setU16 = [](std::vector<uint8_t>& f, std::size_t at, uint16_t v) {
    f[at] = static_cast<uint8_t>(v);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  // The second entry starts at 55 + 21 = 76.
  for (const Case& c : {
           Case{"the file is too short", [](auto& f) { f.resize(70); }},
           Case{"the TI-86 signature is missing", [](auto& f) { f[7] = '!'; }},
           Case{"the data-section length does not match the file's size", [](auto& f) { f.push_back(0); }},
           Case{"the variable-header length is not 12", [](auto& f) { f[76] = 13; }},
           Case{"the variable-data length does not match", [&](auto& f) { setU16(f, 78, 5); }},  // one copy only
           Case{"the variable-data length does not match", [&](auto& f) { setU16(f, 78, 5); setU16(f, 90, 5); }},  // past the end
           Case{"the name length is more than 8", [](auto& f) { f[81] = 9; }},
           Case{"the checksum is wrong", [](auto& f) { f[95] ^= 0x40; }},
           // A section that ends inside an entry: the second one shortened with its lengths.
           Case{"a variable entry is cut short", [&](auto& f) {
             f.erase(f.begin() + 76 + 4, f.begin() + 76 + 20);
             setU16(f, 53, 25);
           }},
       }) {
    SCOPED_TRACE(c.reason);
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    try {
      ReadCalcFile(bad);
      ADD_FAILURE() << "accepted";
    } catch (const CalcFileError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(std::string(e.what()), std::string("Not a TI-86 calculator file: ") + c.reason);
    }
  }
}

}  // namespace
}  // namespace brindlewick
