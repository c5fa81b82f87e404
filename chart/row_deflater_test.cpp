#include "chart/row_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(count);
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
  return bytes;
}

// Runs of one byte of every length from 1 to 300 between random bytes: every match length
// deflate has, at the distance of a pixel.
Bytes runsOfEveryLength(std::size_t) {
  Bytes bytes;
  for (std::size_t length = 1; length <= 300; ++length) {
    const Bytes noise = randomBytes(5, std::uint32_t(length));
    bytes.insert(bytes.end(), noise.begin(), noise.end());
    bytes.insert(bytes.end(), length, static_cast<unsigned char>(length));
  }
  return bytes;
}

// Rows of random bytes, each repeated the next row with a few bytes changed.
Bytes repeatedRows(std::size_t rowBytes) {
  Bytes bytes = randomBytes(rowBytes, 1);
  std::mt19937 random(2);
  for (int row = 1; row < 12; ++row) {
    bytes.insert(bytes.end(), bytes.end() - rowBytes, bytes.end());
    for (int change = 0; change < 5; ++change) bytes[bytes.size() - 1 - random() % rowBytes] ^= 1;
  }
  return bytes;
}

// Raw deflate data inflated; "" and the bytes when it is whole and ends with the final block
// as expected, else what went wrong.
std::string inflateRaw(const Bytes& deflated, Bytes& out, bool final) {
  z_stream stream{};
  inflateInit2(&stream, -MAX_WBITS);
  stream.next_in = const_cast<unsigned char*>(deflated.data());
  stream.avail_in = uInt(deflated.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  out.resize(stream.total_out);
  const uInt left = stream.avail_in;
  inflateEnd(&stream);
  if (status != (final ? Z_STREAM_END : Z_OK)) return "status " + std::to_string(status);
  if (left != 0) return std::to_string(left) + " bytes left over";
  return "";
}

// Where two byte strings first differ, or "".
std::string firstDifference(const Bytes& got, const Bytes& expected) {
  const auto [a, b] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  if (a == got.end() && b == expected.end()) return "";
  return "size " + std::to_string(got.size()) + ", first difference at " +
         std::to_string(a - got.begin()) + " of " + std::to_string(expected.size());
}

struct DeflateCase {
  const char* name;
  Bytes (*bytes)(std::size_t rowBytes);
  std::size_t pixelBytes;
  std::size_t rowBytes;
  std::size_t piece;  // bytes given at each add
};

const std::vector<DeflateCase> Cases = {
    {"nothing", [](std::size_t) { return Bytes{}; }, 3, 10, 1},
    {"one byte", [](std::size_t) { return Bytes{7}; }, 3, 10, 1},
    {"random bytes", [](std::size_t) { return randomBytes(5000, 3); }, 3, 1000, 4096},
    {"runs of every length, in pieces", runsOfEveryLength, 3, 1000, 777},
    {"runs of every length, pixels of one byte", runsOfEveryLength, 1, 77, 1 << 20},
    {"repeated rows", repeatedRows, 3, 3601, 1000},
    {"repeated rows a whole window long", repeatedRows, 3, 32768, 1 << 20},
    {"repeated rows too long for the window", repeatedRows, 4, 32769, 1 << 20},
};

TEST(RowDeflaterTest, InflatesToTheBytesGivenWithTheFinalBlockOrOnAByteBoundary) {
  for (const DeflateCase& test : Cases)
    for (bool last : {true, false}) {
      SCOPED_TRACE(std::string(test.name) + (last ? ", last" : ", not last"));
      const Bytes bytes = test.bytes(test.rowBytes);
      chart::RowDeflater deflater(test.pixelBytes, test.rowBytes);
      for (std::size_t from = 0; from < bytes.size(); from += test.piece)
        deflater.add(bytes.data(), from, std::min(bytes.size(), from + test.piece));
      const Bytes deflated = std::move(deflater).finish(last);
      Bytes inflated(bytes.size() + 1);
      EXPECT_EQ(inflateRaw(deflated, inflated, last), "");
      EXPECT_EQ(firstDifference(inflated, bytes), "");
      if (!last) {  // the data of another compressor may follow
        ASSERT_GE(deflated.size(), 4u);
        EXPECT_EQ(Bytes(deflated.end() - 4, deflated.end()), (Bytes{0, 0, 0xff, 0xff}));
      }
    }
}

}  // namespace
