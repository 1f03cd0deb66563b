// floor_convert FILE...: only the unavoidable file work for each picture, as one process, to
// compare brindlewick-convert with.

#include <cstdio>
#include <exception>

#include "bench/floor_work.h"
#include "convert/conversion.h"

int main(int argc, char** argv) {
  try {
    for (int i = 1; i < argc; ++i) brindlewick::bench::FloorWork(argv[i], brindlewick::SpriteFileName(argv[i]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "floor_convert: %s\n", e.what());
    return 1;
  }
  return 0;
}
