#include "bench/floor_work.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace brindlewick::bench {

void FloorWork(const std::string& picturePath, const std::string& outputPath) {
  static std::vector<unsigned char> buffer(1 << 20);
  const int in = ::open(picturePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("cannot open " + picturePath);
  while (::read(in, buffer.data(), buffer.size()) > 0) {
  }
  ::close(in);
  const std::string temp = outputPath + ".tmp";
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0 || ::write(out, buffer.data(), 1101) != 1101 || ::close(out) != 0) {
    throw std::runtime_error("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), outputPath.c_str()) != 0) throw std::runtime_error("cannot rename " + temp);
}

}  // namespace brindlewick::bench
