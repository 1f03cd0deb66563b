#pragma once

// The TI-86 string-variable file (".86s") that carries one sprite:
//
//   0   8  "**TI86**"              53  2  data-section length, N + 20
//   8   3  1A 0A 00                55  2  variable-header length, 12
//   11 42  comment, zero           57  2  variable-data length, N + 4
//                                  59  1  variable type, 12 (string)
//                                  60  1  name length (at most 8)
//                                  61  8  name, padded with spaces
//                                  69  2  variable-data length again, N + 4
//                                  71  2  string length, N + 2
//                                  73  1  sprite width, 74 1 sprite height
//                                  75  N  sprite rows
//                                  75+N 2 checksum of the data section (offsets 55 .. 74+N)
//
// All integers little-endian. N is bytes per row times height, at most 1024.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/file_io.h"
#include "convert/sprite_image.h"

namespace brindlewick {

// The fixed 53-byte block at the start of every calculator file.
struct TCalcFileHeader {
  static constexpr std::size_t kSize = 53;
  static constexpr std::array<uint8_t, 11> kSignature = {'*', '*', 'T', 'I', '8', '6', '*', '*', 0x1A, 0x0A, 0x00};
  std::array<uint8_t, 42> comment{};

  std::array<uint8_t, kSize> Bytes() const;
};

inline constexpr uint8_t kStringVariableType = 12;
inline constexpr uint16_t kVariableHeaderLength = 12;
inline constexpr std::size_t kNameFieldSize = 8;
// Bytes around the sprite rows: the 75 in front of them and the 2-byte checksum after.
inline constexpr std::size_t kCalcFileOverhead = 77;

// The name-length byte and the 8-byte name field for the variable named after `path`'s file
// name without its extension.
struct VariableName {
  uint8_t length = 0;
  std::array<uint8_t, kNameFieldSize> field{};
};
VariableName VariableNameField(std::string_view path);

// The low 16 bits of the sum of every byte of the data section.
uint16_t DataSectionChecksum(std::span<const uint8_t> dataSection);

// The whole calculator file for `sprite`, its variable named after `path`.
std::vector<uint8_t> StringVarFileBytes(std::string_view path, const TSpriteImage& sprite);

// Writes the calculator file for `sprite` at `path`, replacing any file there atomically.
void WriteStringVarFile(const std::string& path, const TSpriteImage& sprite, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
