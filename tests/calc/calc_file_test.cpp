#include "convert/calc/calc_file.h"

#include <gtest/gtest.h>

#include "convert/calc/calc_file_reader.h"
#include "convert/common/convert_error.h"

namespace brindlewick {
namespace {

TSpriteImage Sprite(int bytesPerRow, int height, uint8_t fill) {
  TSpriteImage s;
  s.bytesPerRow = bytesPerRow;
  s.width = bytesPerRow * 8;
  s.height = height;
  s.rows.assign(static_cast<std::size_t>(bytesPerRow * height), fill);
  return s;
}

uint16_t U16(const std::vector<uint8_t>& f, std::size_t at) { return static_cast<uint16_t>(f[at] | f[at + 1] << 8); }

TEST(CalcFile, SmallestSpriteIsWrittenByteForByte) {
  const std::vector<uint8_t> f = StringVarFileBytes("/art/a.86s", Sprite(1, 1, 0xFF));
  ASSERT_EQ(f.size(), 78u);
  const std::vector<uint8_t> signature = {'*', '*', 'T', 'I', '8', '6', '*', '*', 0x1A, 0x0A, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 11), signature);
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 11, f.begin() + 53), std::vector<uint8_t>(42, 0)) << "comment";
  EXPECT_EQ(U16(f, 53), 21);
  EXPECT_EQ(U16(f, 55), 12);
  EXPECT_EQ(U16(f, 57), 5);
  EXPECT_EQ(f[59], 12);
  EXPECT_EQ(f[60], 1);
  EXPECT_EQ(std::string(f.begin() + 61, f.begin() + 69), "a       ");
  EXPECT_EQ(U16(f, 69), 5);
  EXPECT_EQ(U16(f, 71), 3);
  EXPECT_EQ(f[73], 8);
  EXPECT_EQ(f[74], 1);
  EXPECT_EQ(f[75], 0xFF);
  EXPECT_EQ(f[76], 0x6F);
  EXPECT_EQ(f[77], 0x02);  // 623
}

TEST(CalcFile, LargestSpriteHasTheLengthsAtTheirLimits) {
  const std::vector<uint8_t> f = StringVarFileBytes("big.86s", Sprite(16, 64, 0xAA));
  ASSERT_EQ(f.size(), 1101u);
  EXPECT_EQ(U16(f, 53), 1044);
  EXPECT_EQ(U16(f, 57), 1028);
  EXPECT_EQ(U16(f, 69), 1028);
  EXPECT_EQ(U16(f, 71), 1026);
  EXPECT_EQ(f[73], 128);
  EXPECT_EQ(f[74], 64);
  // The checksum counts every data-section byte: the header length, both copies of the data
  // length (0x0404), type, name length, the name with its spaces, the string length (0x0402),
  // width, height and the rows.
  const uint32_t sum = 12 + 4 + 4 + 4 + 4 + 12 + 3 + 'b' + 'i' + 'g' + 5 * ' ' + 2 + 4 + 128 + 64 + 1024 * 0xAA;
  EXPECT_EQ(U16(f, 1099), sum & 0xFFFF);
}

struct NameCase {
  const char* path;
  int length;
  const char* field;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.path; }

class VariableNames : public testing::TestWithParam<NameCase> {};

TEST_P(VariableNames, LengthByteAndFieldFollowTheFileName) {
  const VariableName name = VariableNameField(GetParam().path);
  EXPECT_EQ(name.length, GetParam().length);
  EXPECT_EQ(std::string(name.field.begin(), name.field.end()), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    CalcFile, VariableNames,
    testing::Values(NameCase{"/art/ship.86s", 4, "ship    "},
                    NameCase{"/art/big.ship.86s", 8, "big.ship"},     // only the last dot starts the extension
                    NameCase{"/art/EXACTLY8.86s", 8, "EXACTLY8"},     // eight characters, no space
                    NameCase{"/art/ABCDEFGHIJ.86s", 8, "ABCDEFGH"},   // cut to eight, length says 8
                    NameCase{"/art/.86s", 0, "        "},             // all extension: an empty name
                    NameCase{"/a.b/noext", 5, "noext   "},            // a dot in a folder is not an extension
                    NameCase{"rel 1.86s", 5, "rel 1   "},             // spaces and digits pass unchanged
                    // Lengths count bytes: the cut to 8 may split a two-byte character.
                    NameCase{"/x/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.86s", 8, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}));

TEST(CalcFile, NameLongerThanItsLengthByteIsARangeError) {
  const std::string path = "/x/" + std::string(256, 'n') + ".86s";
  try {
    VariableNameField(path);
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

TEST(CalcFile, SpriteTooBigForItsFieldsIsARangeError) {
  TSpriteImage tooWide = Sprite(32, 1, 0);  // 256 pixels wide: does not fit the width byte
  EXPECT_THROW(StringVarFileBytes("a.86s", tooWide), ConvertError);
  TSpriteImage tooMany = Sprite(16, 4096, 0);  // N + 20 past 65535
  try {
    StringVarFileBytes("a.86s", tooMany);
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

TEST(CalcFile, ChecksumKeepsOnlyTheLow16Bits) {
  const std::vector<uint8_t> bytes(300, 0xFF);  // 76,500
  EXPECT_EQ(DataSectionChecksum(bytes), 76500 & 0xFFFF);
}

TEST(CalcFileReader, ReadsBackWhatWasWritten) {
  TSpriteImage sprite = Sprite(2, 3, 0);
  sprite.rows = {0x80, 0x01, 0xFF, 0x00, 0x0F, 0xF0};
  const StringVarFile back = ReadStringVarFile(StringVarFileBytes("/p/ship.86s", sprite));
  EXPECT_EQ(back.name, "ship");
  EXPECT_EQ(back.sprite.width, 16);
  EXPECT_EQ(back.sprite.height, 3);
  EXPECT_EQ(back.sprite.rows, sprite.rows);
}

TEST(CalcFileReader, RefusesDamagedFiles) {
  const std::vector<uint8_t> good = StringVarFileBytes("a.86s", Sprite(1, 2, 0x3C));
  struct Damage {
    const char* what;
    std::size_t offset;  // SIZE_MAX: cut the file by one byte instead
    const char* reason;
  };
  for (const Damage& d : {Damage{"signature", 2, "the TI-86 signature is missing"},
                          Damage{"data-section length", 53, "the data-section length does not match the file's size"},
                          Damage{"variable type", 59, "the variable is not a string"},
                          Damage{"name length 1 made 0", 60, "the name is empty"},
                          Damage{"string length", 71, "the string length does not match"},
                          Damage{"sprite row", 75, "the checksum is wrong"},
                          Damage{"truncated", SIZE_MAX, "the data-section length does not match the file's size"}}) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> bad = good;
    if (d.offset == SIZE_MAX) bad.pop_back(); else bad[d.offset] ^= 0x01;
    try {
      ReadStringVarFile(bad);
      ADD_FAILURE() << "accepted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Not a TI-86 string sprite file: ") + d.reason);
    }
  }
  EXPECT_THROW(ReadStringVarFile(std::vector<uint8_t>(10, 0)), ConvertError);
}

}  // namespace
}  // namespace brindlewick
