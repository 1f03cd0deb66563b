#pragma once

// Whether the processor can shuffle the bytes of a 16-byte register (x86's SSSE3), for the
// decoders' innermost loops: the code using it is compiled where BRINDLEWICK_X86_SHUFFLE is
// defined, each such function marked __attribute__((target("ssse3"))), and run only where
// HasByteShuffle() says so; every other processor takes the portable loop beside it.

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRINDLEWICK_X86_SHUFFLE 1

namespace brindlewick {

// Asked of the processor once.
inline bool HasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

}  // namespace brindlewick
#endif
