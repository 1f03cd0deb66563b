#include <locale.h>
#include <wctype.h>

#include "ui/path_case.h"

namespace brindlewick {
namespace {

// Lowering through the C.UTF-8 locale, whatever locale the program runs in, so that the order
// is the same for every user.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// A byte that is not part of a valid UTF-8 character keeps a key of its own, beyond every
// character, so that two paths that differ in such bytes stay different.
constexpr wchar_t kStrayByteBase = 0x110000;

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// Decodes the UTF-8 character at `at` and moves `at` past it.
wchar_t NextCharacter(std::string_view path, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(path[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = SequenceLength(lead);
  bool valid = length > 0 && at + length <= path.size();
  for (std::size_t i = 1; valid && i < length; ++i) valid = (byte(at + i) >> 6) == 0x2;
  if (!valid) {
    ++at;
    return kStrayByteBase + lead;
  }
  if (length == 1) return path[at++];
  wchar_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = static_cast<wchar_t>((c << 6) | (byte(at + i) & 0x3F));
  at += length;
  return c;
}

}  // namespace

PathKey CaseFoldedKey(std::string_view path) {
  const locale_t locale = Utf8Locale();
  PathKey key;
  key.reserve(path.size());
  for (std::size_t at = 0; at < path.size();) {
    const wchar_t c = NextCharacter(path, at);
    key.push_back(c < kStrayByteBase && locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c);
  }
  return key;
}

}  // namespace brindlewick
