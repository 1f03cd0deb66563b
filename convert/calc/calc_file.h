#pragma once

// The TI-86 string-variable file (".86s") that carries one sprite: a calculator file
// (convert/calc/calc_variable.h) with one string variable, whose data is
//
//   0  2  string length, N + 2
//   2  1  sprite width
//   3  1  sprite height
//   4  N  sprite rows
//
// so that in the file the string length is at 71, the width at 73, the height at 74 and the
// rows from 75 on. N is bytes per row times height, at most 1024.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/calc/calc_variable.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {

inline constexpr uint16_t kVariableHeaderLength = calc_layout::kEntryHeaderLength;
inline constexpr std::size_t kNameFieldSize = calc_layout::kNameFieldSize;
// The string's bytes before the sprite rows: its length, the width and the height.
inline constexpr std::size_t kSpriteStringHeaderSize = 4;
// Bytes around the sprite rows in a file: the 75 in front of them and the 2-byte checksum after.
inline constexpr std::size_t kCalcFileOverhead =
    calc_layout::kFileOverhead + calc_layout::kEntryDataAt + kSpriteStringHeaderSize;

// The name-length byte and the 8-byte name field for the variable named after `path`'s file
// name without its extension.
struct VariableName {
  uint8_t length = 0;
  std::array<uint8_t, kNameFieldSize> field{};
};
VariableName VariableNameField(std::string_view path);

// The variable's name, as stored, for a calculator file at `path`.
std::string VariableNameFor(std::string_view path);

// The string variable's data for `sprite`: the string's length, the width, the height, the rows.
std::vector<uint8_t> SpriteStringData(const TSpriteImage& sprite);

// The whole calculator file for `sprite`, its variable named after `path`.
std::vector<uint8_t> StringVarFileBytes(std::string_view path, const TSpriteImage& sprite);

}  // namespace brindlewick
