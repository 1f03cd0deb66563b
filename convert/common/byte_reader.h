#pragma once

#include <cstdint>
#include <span>

namespace brindlewick {

// Little-endian fields at a pointer the caller has already bounds-checked.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// A cursor over untrusted bytes that hands out a block only after checking it is all there.
// `onShort` is called (and must not return) when the bytes end first, so that each format
// raises its own error text.
template <typename OnShort>
class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> bytes, OnShort onShort) : bytes_(bytes), onShort_(onShort) {}

  uint64_t position() const { return pos_; }
  uint64_t remaining() const { return bytes_.size() - pos_; }

  // The next n bytes.
  const uint8_t* Take(uint64_t n) {
    if (n > remaining()) onShort_();
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  void Skip(uint64_t n) { Take(n); }
  uint8_t U8() { return *Take(1); }
  uint16_t U16() { return Le16(Take(2)); }
  uint32_t U32() { return Le32(Take(4)); }

 private:
  std::span<const uint8_t> bytes_;
  OnShort onShort_;
  uint64_t pos_ = 0;
};

}  // namespace brindlewick
