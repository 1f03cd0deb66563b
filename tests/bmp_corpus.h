#pragma once

// Where the public BMP corpus (bmpsuite) is read in place: $BRINDLEWICK_BMPSUITE when it is
// set and not empty, else the folder beside the project that the build names. The tests that
// use it skip when neither holds the corpus.

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace brindlewick::test {

inline std::optional<std::filesystem::path> BmpCorpusDir() {
  std::filesystem::path dir;
  if (const char* env = std::getenv("BRINDLEWICK_BMPSUITE"); env != nullptr && *env != '\0') {
    dir = env;
  } else {
#ifdef BRINDLEWICK_BMPSUITE_DIR
    dir = BRINDLEWICK_BMPSUITE_DIR;
#endif
  }
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir / "g", ec)) return std::nullopt;
  return dir;
}

}  // namespace brindlewick::test
