#include "tests/support/allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};
}  // namespace

// All kept out of line: inlined, GCC pairs the malloc() and free() inside them with the
// operators and takes them for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
  if (gWatching.load(std::memory_order_relaxed)) {
    std::size_t seen = gLargest.load(std::memory_order_relaxed);
    while (n > seen && !gLargest.compare_exchange_weak(seen, n)) {
    }
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace brindlewick::test {

AllocationWatch::AllocationWatch() {
  gLargest = 0;
  gWatching = true;
}

AllocationWatch::~AllocationWatch() { gWatching = false; }

std::size_t AllocationWatch::Largest() const { return gLargest; }

}  // namespace brindlewick::test
