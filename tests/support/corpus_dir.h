#pragma once

// Where a public corpus (bmpsuite, PngSuite) is read in place: the environment variable that
// names it when it is set and not empty, else the folder beside the project that the build
// names. The tests that use a corpus skip when neither holds it.

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace brindlewick::test {

// `marker` is a file or folder every copy of the corpus holds.
inline std::optional<std::filesystem::path> CorpusDir(const char* variable, const char* builtIn, const char* marker) {
  std::filesystem::path dir = builtIn;
  if (const char* env = std::getenv(variable); env != nullptr && *env != '\0') dir = env;
  std::error_code ec;
  if (dir.empty() || !std::filesystem::exists(dir / marker, ec)) return std::nullopt;
  return dir;
}

#ifndef BRINDLEWICK_BMPSUITE_DIR
#define BRINDLEWICK_BMPSUITE_DIR ""
#endif
#ifndef BRINDLEWICK_PNGSUITE_DIR
#define BRINDLEWICK_PNGSUITE_DIR ""
#endif

inline std::optional<std::filesystem::path> BmpCorpusDir() {
  return CorpusDir("BRINDLEWICK_BMPSUITE", BRINDLEWICK_BMPSUITE_DIR, "g");
}

inline std::optional<std::filesystem::path> PngCorpusDir() {
  return CorpusDir("BRINDLEWICK_PNGSUITE", BRINDLEWICK_PNGSUITE_DIR, "README.md");
}

}  // namespace brindlewick::test
