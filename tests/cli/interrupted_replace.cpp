// Replaces one calculator file and stops at a chosen step, so that a test can interrupt it
// there with a signal: `interrupted_replace write|close TARGET`.
//   write  the temporary file is created with a name (as where O_TMPFILE is missing) and is
//          half written
//   close  the temporary file is created as usual and has just been given its name; from
//          there to the rename an interruption waits, so this step goes on after a while
// At that step it prints "ready" and waits.

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/interruption.h"
#include "convert/files/file_io.h"

namespace {

void Ready() {
  std::puts("ready");
  std::fflush(stdout);
}

void ReadyAndWaitForTheSignal() {
  Ready();
  for (;;) pause();
}

class StoppingFileSystem : public brindlewick::FileSystem {
 public:
  explicit StoppingFileSystem(bool stopInWrite) : stopInWrite_(stopInWrite) {}

  brindlewick::FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath) override {
    if (!stopInWrite_) return FileSystem::CreateTempFile(targetPath, tempPath);
    tempPath = brindlewick::TempFilePath(targetPath);
    return ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  std::ptrdiff_t Write(brindlewick::FileHandle file, const void* data, std::size_t size) override {
    const std::ptrdiff_t n = FileSystem::Write(file, data, stopInWrite_ ? size / 2 : size);
    if (stopInWrite_) ReadyAndWaitForTheSignal();
    return n;
  }
  int Close(brindlewick::FileHandle file) override {
    if (!stopInWrite_) {
      Ready();
      usleep(200 * 1000);  // time for the signal to come, and wait
    }
    return FileSystem::Close(file);
  }

 private:
  bool stopInWrite_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  brindlewick::cli::RemoveTemporaryFileOnInterruption();
  StoppingFileSystem fs(std::strcmp(argv[1], "write") == 0);
  brindlewick::ReplaceFile(argv[2], std::vector<uint8_t>(1101, 0x5A), fs);
  return 0;
}
