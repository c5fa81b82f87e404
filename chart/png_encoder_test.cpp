/*
 * Checks the PNG encoder by decoding its output with a separate reader built on zlib, then
 * comparing pixels with the ones given, ignoring the top byte. The reader checks what a decoder
 * would: the signature, the order of the chunks, their lengths and CRCs, the header fields and the
 * whole zlib stream. It also undoes all five row filters, not only the one the encoder writes. The
 * test pictures cover noise with padded rows, repeated rows, a chart-like picture and one big
 * enough to need several IDAT chunks. A second test gives sizes and strides that the encoder must
 * refuse.
 */
#include "chart/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A picture the test owns, with stride - width pixels of padding at the end of each row.
struct Picture {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint32_t> pixels;

  // Rows start stride pixels apart, so the padding past width is never read; with stride 64, pixel
  // (3, 2) is element 2 * 64 + 3 = 131.
  std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * stride + x]; }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * stride + x]; }
  chart::PixelRows rows() const { return {width, height, pixels.data(), stride}; }
};

Picture blank(int width, int height, int stride, std::uint32_t colour) {
  return {width, height, stride, std::vector<std::uint32_t>(std::size_t(height) * stride, colour)};
}

// Random pixels, the unused top byte and the padding random too.
Picture noise(int width, int height, int stride) {
  Picture picture = blank(width, height, stride, 0);
  // The seed comes from the size, so each case draws the same pixels on every run; 37 x 11 seeds
  // with 37 * 7919 + 11 = 293014.
  std::mt19937 random(std::uint32_t(width * 7919 + height));
  for (std::uint32_t& pixel : picture.pixels) pixel = random();
  return picture;
}

// Each row the same run of colours.
Picture repeatedRows(int width, int height) {
  Picture picture = blank(width, height, width, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.at(x, y) = 0xff000000u | std::uint32_t(x * 2654435761u);
  return picture;
}

// What a chart is made of: a white ground, a grid, a band and a jagged line, with runs of
// equal rows broken now and then.
Picture chartLike(int width, int height) {
  Picture picture = blank(width, height, width, 0xffffffffu);
  std::mt19937 random(7);
  int level = height / 2;
  for (int x = 0; x < width; ++x) {
    // The line climbs or falls by at most 3 rows a column and is clamped inside the picture.
    level = std::clamp(level + int(random() % 7) - 3, 0, height - 1);
    for (int y = level; y < std::min(height, level + 4); ++y) picture.at(x, y) = 0xff1f5fb4u;
    if (x % 97 == 0)
      for (int y = 0; y < height; ++y) picture.at(x, y) = 0xffe0e0e0u;
  }
  for (int y = 0; y < height; y += 53)
    for (int x = 0; x < width; ++x) picture.at(x, y) = 0xff606060u;
  return picture;
}

std::uint32_t bigEndian(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
         std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Returns whichever of the three neighbours is nearest to left + up - upLeft, with ties going to
// left, then up. For left 10, up 20, upLeft 15 the estimate is 15 and the distances are 5, 5, 0,
// so upLeft wins.
int paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Reverses the filters of the rows in place, any of the five a decoder must know.
void unfilter(std::vector<unsigned char>& data, std::size_t rowBytes, int height) {
  const std::vector<unsigned char> zeros(rowBytes, 0);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = data.data() + y * rowBytes;
    const unsigned char* up = y == 0 ? zeros.data() : row - rowBytes;
    const int filter = row[0];
    if (filter > 4)
      throw std::runtime_error("row " + std::to_string(y) + ": filter type " +
                               std::to_string(filter));
    for (std::size_t i = 1; i < rowBytes; ++i) {
      // The byte 3 back is the same channel of the pixel to the left; the first pixel has zeros
      // there, and so does the row above the top row.
      const int left = i > 3 ? row[i - 3] : 0, above = up[i], upLeft = i > 3 ? up[i - 3] : 0;
      const int predictors[] = {0, left, above, (left + above) / 2, paeth(left, above, upLeft)};
      // The sum is cut to unsigned char, so it wraps modulo 256 as the PNG filters require.
      row[i] = static_cast<unsigned char>(row[i] + predictors[filter]);
    }
  }
}

// The pixels of an 8-bit RGB PNG file as 0xffRRGGBB, after every check a reader makes:
// signature, chunk lengths and CRCs, the header's fields, the IDAT chunks one after another,
// the zlib stream whole with its Adler-32 and nothing after IEND. Raises std::runtime_error.
Picture decodePng(const std::vector<char>& file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (file.size() < 8 || std::memcmp(bytes, signature, 8) != 0)
    throw std::runtime_error("no PNG signature");
  Picture picture;
  std::vector<unsigned char> stream;
  std::vector<std::string> types;
  std::size_t at = 8;
  while (types.empty() || types.back() != "IEND") {
    // Every chunk needs at least 12 bytes: its length, type and CRC.
    if (file.size() - at < 12) throw std::runtime_error("chunk cut short at " + std::to_string(at));
    const std::uint32_t length = bigEndian(bytes + at);
    // Comparing by subtraction from what is left keeps a huge stated length from overflowing the
    // sum.
    if (length > file.size() - at - 12) throw std::runtime_error("chunk length past the end");
    const unsigned char* type = bytes + at + 4;
    const unsigned char* data = type + 4;
    // The CRC covers the type and the data, not the length.
    if (bigEndian(data + length) != crc32_z(0, type, length + 4))
      throw std::runtime_error("bad CRC of chunk " + std::to_string(types.size()));
    types.emplace_back(reinterpret_cast<const char*>(type), 4);
    if (types.back() == "IHDR") {
      const unsigned char fields[] = {8, 2, 0, 0, 0};
      if (length != 13 || std::memcmp(data + 8, fields, 5) != 0)
        throw std::runtime_error("not an IHDR of 8-bit RGB");
      picture.width = picture.stride = int(bigEndian(data));
      picture.height = int(bigEndian(data + 4));
    } else if (types.back() == "IDAT") {
      // From the third chunk on, an IDAT must follow an IDAT; a first IDAT in second place is
      // checked after the loop.
      if (types.size() > 2 && types[types.size() - 2] != "IDAT")
        throw std::runtime_error("IDAT chunks apart");
      stream.insert(stream.end(), data, data + length);
    } else if (types.back() == "IEND" && length != 0) {
      throw std::runtime_error("IEND with data");
    }
    at += 12 + length;
  }
  // IEND ends the loop, so this requires at least IHDR, IDAT, IEND in that order.
  if (types.front() != "IHDR" || types.size() < 3 || types[1] != "IDAT")
    throw std::runtime_error("chunks out of order");
  if (at != file.size()) throw std::runtime_error("bytes after IEND");

  const std::size_t rowBytes = 1 + 3 * std::size_t(picture.width);
  // The spare byte lets a stream that inflates to too much show up as produced being larger than
  // the rows, where a buffer of exact size would only stop short.
  std::vector<unsigned char> rows(rowBytes * picture.height + 1);  // room for a byte too many
  z_stream inflater{};
  inflateInit(&inflater);
  inflater.next_in = stream.data();
  inflater.avail_in = uInt(stream.size());
  inflater.next_out = rows.data();
  inflater.avail_out = uInt(rows.size());
  const int status = inflate(&inflater, Z_FINISH);
  const std::size_t left = inflater.avail_in, produced = inflater.total_out;
  inflateEnd(&inflater);
  // Z_FINISH with enough room returns Z_STREAM_END only once the stream is complete and its
  // Adler-32 matches.
  if (status != Z_STREAM_END)
    throw std::runtime_error("zlib stream not whole: " + std::to_string(status));
  // Input left over means bytes after the zlib stream; a count other than the rows means a stream
  // of the wrong length.
  if (left != 0 || produced != rows.size() - 1)
    throw std::runtime_error("zlib stream of " + std::to_string(produced) + " bytes");
  unfilter(rows, rowBytes, picture.height);

  picture.pixels.resize(std::size_t(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* rgb = rows.data() + y * rowBytes + 1 + 3 * x;
      // Decoded pixels get a top byte of ff, which firstDifference matches by ORing the same byte
      // into the original.
      picture.at(x, y) = 0xff000000u | std::uint32_t(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
    }
  return picture;
}

// "" when the decoded picture shows the original's pixels (their top byte aside), else where
// they first differ.
std::string firstDifference(const Picture& decoded, const Picture& original) {
  if (decoded.width != original.width || decoded.height != original.height)
    return "size " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height);
  for (int y = 0; y < original.height; ++y)
    for (int x = 0; x < original.width; ++x)
      if (decoded.at(x, y) != (original.at(x, y) | 0xff000000u))
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

struct EncodeCase {
  const char* name;
  std::function<Picture()> picture;
};

// The last case has rows of 1 + 3 * 1201 = 3604 bytes, so 301 rows make 1084804 bytes. Random
// bytes hardly compress, so its stream passes the encoder's 1 << 20 bytes per IDAT and is split.
const std::vector<EncodeCase> Cases = {
    {"one pixel", [] { return noise(1, 1, 1); }},
    {"noise of an odd width", [] { return noise(37, 11, 37); }},
    {"padded rows", [] { return noise(50, 21, 64); }},
    {"equal rows", [] { return repeatedRows(300, 40); }},
    {"a chart", [] { return chartLike(1200, 700); }},
    {"noise of more than one IDAT chunk", [] { return noise(1201, 301, 1203); }},
};

TEST(PngEncoderTest, DecodesToThePixelsItWasGiven) {
  for (const EncodeCase& test : Cases) {
    SCOPED_TRACE(test.name);
    const Picture picture = test.picture();
    EXPECT_EQ(firstDifference(decodePng(chart::encodePng(picture.rows())), picture), "");
  }
}

TEST(PngEncoderTest, RefusesAPictureAPngCannotHold) {
  const std::vector<std::uint32_t> pixels(16, 0xffffffffu);
  // The encoder checks the picture before reading any pixel, so the 16 pixels here serve every
  // case. The cases are a zero width, a zero height, a stride shorter than the width, and a width
  // one past MaxPngSide.
  const chart::PixelRows bad[] = {{0, 4, pixels.data(), 4},
                                  {4, 0, pixels.data(), 4},
                                  {4, 4, pixels.data(), 3},
                                  {chart::MaxPngSide + 1, 1, pixels.data(), 1 << 30}};
  for (const chart::PixelRows& rows : bad)
    EXPECT_THROW(chart::encodePng(rows), std::invalid_argument) << rows.width << "x" << rows.height;
}

}  // namespace
