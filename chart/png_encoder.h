// The PNG file of a picture of opaque 32-bit pixels, such as the chart's: 8-bit RGB without
// alpha, its rows unfiltered and compressed by libdeflate in one call. No Qt. Safe to call
// from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chart {

// Rows of pixels 0xAARRGGBB, top row first, as QImage::Format_RGB32 holds them; AA is ignored.
// The caller keeps the pixels alive while they are encoded.
struct PixelRows {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;  // the first pixel of the top row
  std::ptrdiff_t stride = 0;              // pixels from the start of one row to the next
};

// The largest width and height taken: a quarter of what a PNG file can state, so that a row's
// bytes count in an int.
constexpr int MaxPngSide = 0x7fffffff / 4;

// The picture as the bytes of a PNG file. Raises std::invalid_argument for a width or height
// outside 1..MaxPngSide or a stride shorter than the width, std::bad_alloc when memory runs
// out.
std::vector<char> encodePng(const PixelRows& picture);

}  // namespace chart
