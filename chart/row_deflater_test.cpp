#include "chart/row_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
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

// "" when the bytes, given to a deflater piece by piece, inflate back to themselves, with the
// final block when last, else open for more data after a byte boundary; else what went wrong.
std::string roundTrip(const Bytes& bytes, std::size_t pixelBytes, std::size_t rowBytes,
                      std::size_t piece, bool last) {
  chart::RowDeflater deflater(pixelBytes, rowBytes);
  for (std::size_t from = 0; from < bytes.size(); from += piece)
    deflater.add(bytes.data(), from, std::min(bytes.size(), from + piece));
  const std::span<const unsigned char> data = deflater.finish(last);
  const Bytes deflated(data.begin(), data.end());
  Bytes inflated(bytes.size() + 1);
  if (std::string error = inflateRaw(deflated, inflated, last); !error.empty()) return error;
  // Another compressor's data may follow the empty stored block.
  if (!last && (deflated.size() < 4 ||
                Bytes(deflated.end() - 4, deflated.end()) != Bytes{0x00, 0x00, 0xff, 0xff}))
    return "no empty stored block at the end";
  return firstDifference(inflated, bytes);
}

TEST(RowDeflaterTest, InflatesToTheBytesGivenWithTheFinalBlockOrOnAByteBoundary) {
  for (const DeflateCase& test : Cases)
    for (bool last : {true, false}) {
      SCOPED_TRACE(std::string(test.name) + (last ? ", last" : ", not last"));
      EXPECT_EQ(
          roundTrip(test.bytes(test.rowBytes), test.pixelBytes, test.rowBytes, test.piece, last),
          "");
    }
}

TEST(RowDeflaterTest, CodesRepeatsARowBackAtEveryDistanceCode) {
  // The first and last distance of each distance code.
  const std::size_t distances[] = {
      1,    2,    3,    4,    5,    6,    7,    8,     9,     12,    13,    16,    17,    24,
      25,   32,   33,   48,   49,   64,   65,   96,    97,    128,   129,   192,   193,   256,
      257,  384,  385,  512,  513,  768,  769,  1024,  1025,  1536,  1537,  2048,  2049,  3072,
      3073, 4096, 4097, 6144, 6145, 8192, 8193, 12288, 12289, 16384, 16385, 24576, 24577, 32768};
  for (std::size_t rowBytes : distances)
    EXPECT_EQ(roundTrip(repeatedRows(rowBytes), 40000, rowBytes, 1 << 20, true), "")
        << "a row of " << rowBytes;
}

}  // namespace
