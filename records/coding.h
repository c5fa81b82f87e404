// Signed 32-bit integers as the 4 little-endian bytes of a record, the one unit of the
// record files. Written byte by byte, so the result is the same on any host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

inline constexpr std::size_t RecordSize = 4;

// Writes value's two's-complement bits, lowest byte first.
// REQUIRES: destination has room for RecordSize bytes.
inline void encodeFixed32(char* destination, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);  // modulo 2^32: defined for every value
  destination[0] = static_cast<char>(bits & 0xffu);
  destination[1] = static_cast<char>((bits >> 8) & 0xffu);
  destination[2] = static_cast<char>((bits >> 16) & 0xffu);
  destination[3] = static_cast<char>(bits >> 24);
}

// The value encodeFixed32 wrote. REQUIRES: source holds RecordSize bytes.
inline std::int32_t decodeFixed32(const char* source) {
  auto byte = [source](int index) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(source[index]));
  };
  // Converting a 32-bit unsigned value to int32_t is modulo 2^32 in C++20: no overflow.
  return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

}  // namespace records
