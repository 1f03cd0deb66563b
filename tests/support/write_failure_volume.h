#pragma once

// A tiny file system of its own (Linux tmpfs) mounted on a folder, for the write-failure tests
// that need a disk that really fills up or a folder that really cannot be written, even as
// root. Mounting needs privileges: where it is refused, mounted() is false and the test skips.

#include <sched.h>
#include <sys/mount.h>

#include <string>
#include <utility>

namespace brindlewick::test {

class WriteFailureVolume {
 public:
  // Mounts `sizeKib` KiB of tmpfs on the existing folder `path`.
  WriteFailureVolume(std::string path, int sizeKib)
      : path_(std::move(path)), options_("size=" + std::to_string(sizeKib) + "k") {
    PrivateMounts();
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
  }
  ~WriteFailureVolume() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  WriteFailureVolume(const WriteFailureVolume&) = delete;
  WriteFailureVolume& operator=(const WriteFailureVolume&) = delete;

  bool mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
  }

 private:
  // Once per process, where allowed: a mount namespace of the test's own, private, so that its
  // mounts are never seen outside and go away with the process even if it dies.
  static void PrivateMounts() {
    static const bool done = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    (void)done;
  }

  std::string path_;
  std::string options_;
  bool mounted_ = false;
};

}  // namespace brindlewick::test
