#include "chart/row_deflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace chart {

namespace {

constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 258;
constexpr std::size_t Window = 32768;
// Room for the part of a chart that one thread compresses; memory not written is not touched.
constexpr std::size_t InitialCapacity = 256 * 1024;

// A Huffman code with its extra bits after it, in the order deflate sends them: first bit
// lowest.
struct Code {
  std::uint32_t bits = 0;
  int count = 0;
};

constexpr std::uint32_t reversed(std::uint32_t value, int count) {
  std::uint32_t result = 0;
  for (int i = 0; i < count; ++i, value >>= 1) result = result << 1 | (value & 1);
  return result;
}

// The fixed literal/length code of deflate: 0-143 in 8 bits, 144-255 in 9, 256-279 in 7,
// 280-287 in 8.
constexpr Code fixedLiteral(int symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xc0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 257> makeLiterals() {
  std::array<Code, 257> codes{};
  for (int symbol = 0; symbol < 257; ++symbol) codes[symbol] = fixedLiteral(symbol);
  return codes;
}

constexpr int LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Each match length 3..258 as its length symbol's code followed by its extra bits.
constexpr std::array<Code, MaxMatch + 1> makeLengths() {
  std::array<Code, MaxMatch + 1> codes{};
  for (int length = MinMatch; length <= int(MaxMatch); ++length) {
    int index = 28;
    while (LengthBase[index] > length) --index;
    const Code symbol = fixedLiteral(257 + index);
    codes[length] = {symbol.bits | std::uint32_t(length - LengthBase[index]) << symbol.count,
                     symbol.count + LengthExtra[index]};
  }
  return codes;
}

constexpr auto Literals = makeLiterals();
constexpr auto Lengths = makeLengths();
constexpr int EndOfBlock = 256;

// A distance 1..32768 as its 5-bit code followed by its extra bits.
Code distanceCode(std::size_t distance) {
  static constexpr int Base[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  int index = 29;
  while (Base[index] > int(distance)) --index;
  const int extra = index < 4 ? 0 : index / 2 - 1;
  return {reversed(std::uint32_t(index), 5) | std::uint32_t(distance - Base[index]) << 5,
          5 + extra};
}

// How many of the bytes at a and b agree, up to most, compared eight at a time.
[[gnu::always_inline]] inline std::size_t matchLength(const unsigned char* a,
                                                      const unsigned char* b, std::size_t most) {
  std::size_t length = 0;
  for (; length + 8 <= most; length += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      const std::uint64_t differ = x ^ y;
      const int sameBits = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                      : std::countl_zero(differ);
      return length + std::size_t(sameBits / 8);
    }
  }
  while (length < most && a[length] == b[length]) ++length;
  return length;
}

}  // namespace

void RowDeflater::reserve(std::size_t bytes) {
  if (capacity_ - used_ < bytes) grow(bytes);
}

// The output grows by doubling into memory that is not cleared first: only what is written
// is touched.
void RowDeflater::grow(std::size_t bytes) {
  const std::size_t capacity = std::max({2 * capacity_, used_ + bytes, InitialCapacity});
  auto grown = std::make_unique_for_overwrite<unsigned char[]>(capacity);
  if (used_ > 0) std::memcpy(grown.get(), out_.get(), used_);
  out_ = std::move(grown);
  capacity_ = capacity;
}

// REQUIRES: count <= 32.
[[gnu::always_inline]] inline void RowDeflater::put(std::uint64_t bits, int count) {
  pending_ |= bits << pendingCount_;
  pendingCount_ += count;
  if (pendingCount_ >= 32) {
    reserve(4);
    for (int i = 0; i < 4; ++i) out_[used_ + i] = static_cast<unsigned char>(pending_ >> (8 * i));
    used_ += 4;
    pending_ >>= 32;
    pendingCount_ -= 32;
  }
}

void RowDeflater::alignToByte() {
  reserve(8);
  for (; pendingCount_ > 0; pendingCount_ -= 8, pending_ >>= 8)
    out_[used_++] = static_cast<unsigned char>(pending_);
  pendingCount_ = 0;
  pending_ = 0;
}

RowDeflater::RowDeflater(std::size_t pixelBytes, std::size_t rowBytes)
    : pixelBytes_(pixelBytes), rowBytes_(rowBytes) {
  // One fixed-code block holds everything; it starts not final, and finish() closes it.
  put(0b010, 3);
}

void RowDeflater::add(const unsigned char* bytes, std::size_t from, std::size_t to) {
  const bool useLeft = pixelBytes_ <= Window, useAbove = rowBytes_ <= Window;
  const Code left = distanceCode(std::min(pixelBytes_, Window));
  const Code above = distanceCode(std::min(rowBytes_, Window));
  std::size_t at = from;
  while (at < to) {
    const std::size_t most = std::min(MaxMatch, to - at);
    std::size_t best = 0;
    Code distance;
    if (useLeft && at >= pixelBytes_) {
      best = matchLength(bytes + at, bytes + at - pixelBytes_, most);
      distance = left;
    }
    if (useAbove && best < most && at >= rowBytes_) {
      const std::size_t length = matchLength(bytes + at, bytes + at - rowBytes_, most);
      if (length > best) best = length, distance = above;
    }
    if (best >= MinMatch) {
      const Code length = Lengths[best];
      put(length.bits | std::uint64_t(distance.bits) << length.count,
          length.count + distance.count);
      at += best;
    } else {
      put(Literals[bytes[at]].bits, Literals[bytes[at]].count);
      ++at;
    }
  }
}

std::span<const unsigned char> RowDeflater::finish(bool last) {
  put(Literals[EndOfBlock].bits, Literals[EndOfBlock].count);
  if (last) {
    put(0b011, 3);  // an empty final block of fixed codes
    put(Literals[EndOfBlock].bits, Literals[EndOfBlock].count);
    alignToByte();
  } else {
    put(0b000, 3);  // an empty stored block, not final: LEN 0 and its complement
    alignToByte();
    reserve(4);
    for (unsigned char byte : {0x00, 0x00, 0xff, 0xff}) out_[used_++] = byte;
  }
  return {out_.get(), used_};
}

}  // namespace chart
