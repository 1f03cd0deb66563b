#pragma once

#include <stdexcept>
#include <string>

#include "convert/common/messages.h"

namespace brindlewick {

// Every failure of a conversion is raised as a ConvertError whose what() is the exact text the
// user sees (the texts are in messages.h). The window shows it as it stands; the command line prefixes the file's path.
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


}  // namespace brindlewick
