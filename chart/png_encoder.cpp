#include "chart/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace chart {

namespace {

constexpr unsigned char FilterNone = 0;
constexpr std::size_t PixelBytes = 3;
// libdeflate's own default: on the chart at 1200x700 it packs smaller than the levels below
// it in about the same time, while the levels above take several times as long.
constexpr int CompressionLevel = 6;
// Each IDAT chunk stays far below the largest length a chunk can state.
constexpr std::size_t MaxIdatBytes = std::size_t{1} << 20;

void check(const PixelRows& picture) {
  if (picture.width < 1 || picture.width > MaxPngSide || picture.height < 1 ||
      picture.height > MaxPngSide || picture.stride < picture.width)
    throw std::invalid_argument("a PNG picture needs a width and height of 1.." +
                                std::to_string(MaxPngSide) + " and rows at least as long");
}

// The rows as PNG stores them unfiltered: each its filter type, then R, G, B of each pixel.
// A chart's flat colours and repeated rows need no filter; the compressor finds the repeats.
std::vector<unsigned char> rawRows(const PixelRows& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  const std::size_t rowBytes = 1 + PixelBytes * width;
  std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t* pixel = picture.pixels + y * picture.stride;
    unsigned char* out = rows.data() + rowBytes * static_cast<std::size_t>(y);
    *out++ = FilterNone;
    for (std::size_t x = 0; x < width; ++x) {
      *out++ = static_cast<unsigned char>(pixel[x] >> 16);
      *out++ = static_cast<unsigned char>(pixel[x] >> 8);
      *out++ = static_cast<unsigned char>(pixel[x]);
    }
  }
  return rows;
}

std::array<unsigned char, 4> bigEndian(std::uint32_t value) {
  return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
          static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

void appendChunk(std::vector<char>& out, std::string_view type,
                 std::span<const unsigned char> data) {
  const auto length = bigEndian(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), length.begin(), length.end());
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = bigEndian(libdeflate_crc32(0, out.data() + start, out.size() - start));
  out.insert(out.end(), crc.begin(), crc.end());
}

}  // namespace

std::vector<char> encodePng(const PixelRows& picture) {
  check(picture);
  const std::vector<unsigned char> rows = rawRows(picture);
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(CompressionLevel), &libdeflate_free_compressor);
  if (!compressor) throw std::bad_alloc();
  // Room for the stream at its largest, left uninitialised: only the pages that the stream
  // takes are touched.
  const std::size_t room = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(room);
  const std::span<const unsigned char> stream(
      buffer.get(),
      libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), buffer.get(), room));

  std::vector<char> file{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  file.reserve(file.size() + 25 + stream.size() + (stream.size() / MaxIdatBytes + 1) * 12 + 12);
  // The width and height, 8 bits per sample, colour type 2 (RGB), deflate, adaptive
  // filtering, no interlace.
  std::vector<unsigned char> header;
  for (const int side : {picture.width, picture.height}) {
    const auto bytes = bigEndian(static_cast<std::uint32_t>(side));
    header.insert(header.end(), bytes.begin(), bytes.end());
  }
  header.insert(header.end(), {8, 2, 0, 0, 0});
  appendChunk(file, "IHDR", header);
  for (std::size_t at = 0; at < stream.size(); at += MaxIdatBytes)
    appendChunk(file, "IDAT", stream.subspan(at, std::min(MaxIdatBytes, stream.size() - at)));
  appendChunk(file, "IEND", {});
  return file;
}

}  // namespace chart
