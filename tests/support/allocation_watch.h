#pragma once

// Records the largest single allocation made while an AllocationWatch lives, to show that a
// header's claim (a huge colour count, a huge picture) never reaches an allocation before it
// has been checked. Works in the programs that link allocation_watch.cpp, which replaces the
// global operator new.

#include <cstddef>

namespace brindlewick::test {

class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The largest single allocation since the watch began, in bytes.
  std::size_t Largest() const;
};

}  // namespace brindlewick::test
