#pragma once

#include <stdexcept>
#include <string>

namespace brindlewick {

// Every failure of a conversion is raised as a ConvertError whose what() is the exact text the
// user sees. The window shows it as it stands; the command line prefixes the file's path.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The damaged-file and unsupported-file cases share one user-visible text, but they are
// different faults: keep them apart for callers (the preview, tests) that care.
class InvalidBitmapError : public ConvertError {
 public:
  using ConvertError::ConvertError;
};

class UnsupportedBitmapError : public ConvertError {
 public:
  using ConvertError::ConvertError;
};

namespace messages {
inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kRangeCheckError = "Range check error";
// A picture named ".bmp" would give a variable whose name is empty, which no calculator takes.
inline constexpr const char* kNoVariableName = "The picture's file name has nothing before its extension to name the sprite";

inline std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }
inline std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }
}  // namespace messages

}  // namespace brindlewick
