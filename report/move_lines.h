// The move lines of the report: "K=" k "  Z=" coins, in plain decimal, with their CR LF,
// for k = 1, 2, 3, ... in turn. Ten million of them are written in one export, so a line
// is built with no division for k, and the coins of a game (below 10^8) are turned into
// digits eight at a time in one 64-bit word.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace report {

// The room that MoveLineFormatter::formatNext needs at its output.
inline constexpr std::size_t MoveLineMaxBytes = 48;

inline constexpr bool WordsAreLittleEndian = std::endian::native == std::endian::little;

// The four digits of every number below 10^4, leading zeros kept, as they stand in memory.
struct FourDigitTable {
  std::uint32_t digits[10000];
};

inline constexpr FourDigitTable FourDigits = [] {
  FourDigitTable table{};
  for (std::uint32_t n = 0; n < 10000; ++n)
    for (std::uint32_t place = 0, rest = n; place < 4; ++place, rest /= 10)
      table.digits[n] |= ('0' + rest % 10) << (8 * (3 - place));
  return table;
}();

// The decimal digits of value at out; returns their end. Up to seven bytes after them may be
// overwritten.
// REQUIRES: out holds 20 bytes (the 11 of the longest value, then scrap).
inline char* writeDecimal(std::int32_t value, char* out) {
  if (!WordsAreLittleEndian || value < 0 || value >= 100'000'000)
    return std::to_chars(out, out + 11, value).ptr;
  const auto n = static_cast<std::uint32_t>(value);
  const std::uint64_t digits =
      FourDigits.digits[n / 10000] | std::uint64_t{FourDigits.digits[n % 10000]} << 32;
  // Leading zeros are the low bytes that hold '0'; 0 itself keeps one digit.
  const int zeros = std::countr_zero((digits ^ 0x30303030'30303030u) | std::uint64_t{1} << 56) / 8;
  const std::uint64_t shown = digits >> (8 * zeros);
  std::memcpy(out, &shown, 8);
  return out + (8 - zeros);
}

// Every line is built of whole-word stores: a wide read of bytes just stored one by one
// would stall on each line.
class MoveLineFormatter {
 public:
  // The first line is that of k = lastK + 1.
  explicit MoveLineFormatter(std::uint64_t lastK = 0) : k_(lastK) {
    for (std::uint64_t rest = lastK, place = 0; place < 8; ++place, rest /= 10)
      kDigits_ += (rest % 10) << (8 * place);
    while (kLength_ < 20 && nextLength_ <= lastK) {
      ++kLength_;
      nextLength_ = kLength_ < 20 ? nextLength_ * 10 : 0;
    }
  }

  // Writes the line of the next k, holding coins, and its CR LF at out; returns its length
  // with the CR LF. Bytes after it, up to MoveLineMaxBytes, may be overwritten.
  // REQUIRES: out holds MoveLineMaxBytes bytes.
  std::size_t formatNext(std::int32_t coins, char* out) {
    countUp();
    std::memcpy(out, "K=", 2);
    char* p = writeK(out + 2);
    std::memcpy(p, "  Z=", 4);
    p = writeDecimal(coins, p + 4);
    std::memcpy(p, "\r\n", 2);
    return static_cast<std::size_t>(p + 2 - out);
  }

 private:
  static constexpr std::uint64_t Ones = 0x01010101'01010101u;
  static constexpr std::uint64_t HighBits = 0x80 * Ones;
  // The low eight digits of k, one a byte, the last one lowest, each held as digit + 0xf6:
  // a 9 is 0xff, so adding 1 carries into the next digit as an ordinary sum does.
  static constexpr std::uint64_t DigitBias = 0xf6;
  static_assert(2 + 20 + 4 + 11 + 2 <= MoveLineMaxBytes && 2 + 20 + 4 + 8 <= MoveLineMaxBytes);

  void countUp() {
    ++k_;
    const std::uint64_t sum = kDigits_ + 1;
    // The digits the carry passed through are now 0x00, the only bytes without the high bit.
    kDigits_ = sum + ((~sum & HighBits) >> 7) * DigitBias;
    if (k_ == nextLength_) {
      ++kLength_;
      nextLength_ = kLength_ < 20 ? nextLength_ * 10 : 0;
    }
  }

  char* writeK(char* out) {
    if (!WordsAreLittleEndian || kLength_ > 8) return std::to_chars(out, out + 20, k_).ptr;
    // Into characters, the first digit lowest (as memory holds it), less the leading zeros.
    const std::uint64_t shown =
        __builtin_bswap64(kDigits_ - (DigitBias - '0') * Ones) >> (8 * (8 - kLength_));
    std::memcpy(out, &shown, 8);
    return out + kLength_;
  }

  std::uint64_t k_;
  std::uint64_t kDigits_ = DigitBias * Ones;
  int kLength_ = 1;                // the digits of k, 0 and 1 to 9 alike
  std::uint64_t nextLength_ = 10;  // the k with one digit more; 0 past 10^19
};

}  // namespace report
