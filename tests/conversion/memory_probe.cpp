// Converts or decodes one picture file and prints how far the process's peak resident size rose
// above what it was at the start, so that a test can run it once per picture in a fresh process.
//
//   memory_probe convert|decode FILE
//
// prints two lines: the outcome ("converted", "too large" or the error's text), then the rise of
// the peak in KiB. "convert" is the command line's ConvertPicture (which writes FILE's .86s
// beside it); "decode" is what a preview does: the picture read and decoded from the file.
// Both take BMP, PNG and GIF pictures.

#include <cstdio>
#include <fstream>
#include <string>

#include "convert/decode/bmp_reader.h"
#include "convert/common/convert_error.h"
#include "convert/files/file_io.h"
#include "convert/decode/picture_reader.h"
#include "convert/conversion.h"

namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in KiB; -1 when it is missing.
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

std::string Run(const std::string& mode, const std::string& path) {
  try {
    if (mode == "convert") {
      return brindlewick::ConvertPicture(path).result == brindlewick::crConverted ? "converted" : "too large";
    }
    const auto file = brindlewick::DefaultFileSystem().OpenForReading(path);
    brindlewick::ReadPicture(*file);
    return "decoded";
  } catch (const brindlewick::ConvertError& e) {
    return e.what();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "convert" && std::string(argv[1]) != "decode")) {
    std::fprintf(stderr, "usage: memory_probe convert|decode FILE\n");
    return 2;
  }
  // Writing 5 to clear_refs sets the peak (VmHWM) back to the present size, so that the start-up
  // of the process does not hide what follows. Where that is refused, the peak so far stays in
  // and the rise is overstated, never understated.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long start = StatusKib("VmRSS");
  const std::string outcome = Run(argv[1], argv[2]);
  const long peak = StatusKib("VmHWM");
  if (start < 0 || peak < 0) {
    std::fprintf(stderr, "memory_probe: /proc/self/status has no VmRSS or VmHWM\n");
    return 1;
  }
  std::printf("%s\n%ld\n", outcome.c_str(), peak - start);
  return 0;
}
