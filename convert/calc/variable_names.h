#pragma once

// The names of the variables in a group: the picture's name, cut to leave room, then (for the
// tiles of a sheet and the frames of an animation) the picture's number, zero-padded to the
// width of the largest, then the letter of the string (see sprite_strings.h). Every name is 1
// to 8 characters, and no two in a group are alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlewick {

class GroupNames {
 public:
  // `count` pictures, numbered when `numbered`; `longestSuffix` is the longest string letter
  // any of them carries. Throws ConvertError when the picture's name is empty, or when the
  // numbers leave no room in 8 characters.
  GroupNames(std::string_view picturePath, std::size_t count, bool numbered, std::size_t longestSuffix);

  std::string Name(std::size_t picture, std::string_view suffix) const;

 private:
  std::string base_;
  std::size_t digits_ = 0;
};

}  // namespace brindlewick
