// A fast raw deflate compressor for picture rows: it looks for repeats only at two distances,
// the pixel to the left (3 bytes back) and the pixel above (a row back), and codes with the
// fixed Huffman codes of deflate, so it needs no hash table, no second pass and no statistics.
// For flat colours, thin lines and repeated rows, as a chart has, that packs nearly as well
// as a general compressor at its fastest level, several times as fast. Not thread-safe; one
// object per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace chart {

class RowDeflater {
 public:
  // REQUIRES: pixelBytes >= 1 and rowBytes >= 1, the distances back at which repeats are looked
  // for; one longer than deflate's window of 32 KiB is not used.
  RowDeflater(std::size_t pixelBytes, std::size_t rowBytes);

  // Compresses bytes[from, to). Repeats are looked for only within bytes, so a caller that
  // keeps a row before from lets the row above be found. REQUIRES: bytes[0, from) are the
  // last from bytes given before (from is 0 at first).
  void add(const unsigned char* bytes, std::size_t from, std::size_t to);

  // Ends the data and gives it, to be read while this object lives; nothing may be added
  // after. The last part of a stream ends with the final block; any other ends on a byte
  // boundary after an empty stored block, so that raw deflate data of another compressor may
  // follow it in the same stream.
  std::span<const unsigned char> finish(bool last);

 private:
  void reserve(std::size_t bytes);
  void grow(std::size_t bytes);
  void put(std::uint64_t bits, int count);
  void alignToByte();

  std::size_t pixelBytes_;
  std::size_t rowBytes_;
  std::unique_ptr<unsigned char[]> out_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::uint64_t pending_ = 0;  // bits not yet in out_, the first in the lowest bit
  int pendingCount_ = 0;
};

}  // namespace chart
