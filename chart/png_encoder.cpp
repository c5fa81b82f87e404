#include "chart/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "chart/row_deflater.h"

namespace chart {

namespace {

constexpr int FilterNone = 0;
constexpr std::size_t PixelBytes = 3;
// The rows converted at a time before they are compressed: small enough to stay in cache.
constexpr std::size_t BatchBytes = 32 * 1024;
// Below this many bytes of rows a part of its own costs more in starting a thread and in
// the compression lost at the join than it saves.
constexpr std::size_t MinPartBytes = 256 * 1024;
// Each IDAT chunk stays far below the largest length a chunk can state.
constexpr std::size_t MaxIdatBytes = std::size_t{1} << 20;

std::size_t rowBytes(const PixelRows& picture) {
  return 1 + PixelBytes * static_cast<std::size_t>(picture.width);
}

// One row as PNG stores it, unfiltered: filter type None, then R, G, B of each pixel. Rows
// repeated or of flat colour need no filter, the compressor finds their repeats a row or a
// pixel back. REQUIRES: one byte of room after the row, which it may overwrite.
void convertRow(const std::uint32_t* row, std::size_t width, unsigned char* out) {
  out[0] = FilterNone;
  unsigned char* rgb = out + 1;
  if constexpr (std::endian::native == std::endian::little) {
    // 0xAARRGGBB byte-swapped and shifted is 0x00BBGGRR, stored as R, G, B and a byte that
    // the next pixel overwrites.
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t bgr = __builtin_bswap32(row[x]) >> 8;
      std::memcpy(rgb + PixelBytes * x, &bgr, 4);
    }
  } else {
    for (std::size_t x = 0; x < width; ++x) {
      rgb[PixelBytes * x] = static_cast<unsigned char>(row[x] >> 16);
      rgb[PixelBytes * x + 1] = static_cast<unsigned char>(row[x] >> 8);
      rgb[PixelBytes * x + 2] = static_cast<unsigned char>(row[x]);
    }
  }
}

// The rows first..last-1 as raw deflate data, and the Adler-32 of their bytes.
struct Part {
  int first = 0;
  int last = 0;
  std::optional<RowDeflater> deflater;
  std::span<const unsigned char> deflated;  // in deflater
  std::uint32_t adler = 1;
  std::exception_ptr error;
};

// The Adler-32 of two pieces one after the other from the sums of each and the second's
// length.
std::uint32_t adler32Combined(std::uint32_t first, std::uint32_t second, std::size_t length) {
  constexpr std::uint64_t Base = 65521;
  const std::uint64_t remainder = length % Base;
  const std::uint64_t low = ((first & 0xffff) + (second & 0xffff) + Base - 1) % Base;
  const std::uint64_t high =
      (remainder * (first & 0xffff) + (first >> 16) + (second >> 16) + Base - remainder) % Base;
  return static_cast<std::uint32_t>(high << 16 | low);
}

// A part that is not the last ends on a byte boundary with no final block, so that the next
// part's raw deflate data can follow it in the same stream.
void compressPart(const PixelRows& picture, Part& part, bool lastPart) {
  const std::size_t bytesPerRow = rowBytes(picture);
  const int rowsPerBatch = static_cast<int>(std::max<std::size_t>(1, BatchBytes / bytesPerRow));
  // A repeat reaches at most a row back: the buffer holds the batch after the last row of the
  // batch before (none for the first), and a byte of room for convertRow.
  std::vector<unsigned char> buffer(bytesPerRow * static_cast<std::size_t>(rowsPerBatch + 1) + 1);
  RowDeflater& deflater = part.deflater.emplace(PixelBytes, bytesPerRow);
  const auto width = static_cast<std::size_t>(picture.width);
  for (int y = part.first; y < part.last; y += rowsPerBatch) {
    const int batchEnd = std::min(part.last, y + rowsPerBatch);
    const std::size_t from = y == part.first ? 0 : bytesPerRow;
    std::size_t to = from;
    for (int row = y; row < batchEnd; ++row, to += bytesPerRow)
      convertRow(picture.pixels + row * picture.stride, width, buffer.data() + to);
    part.adler = libdeflate_adler32(part.adler, buffer.data() + from, to - from);
    deflater.add(buffer.data(), from, to);
    std::memmove(buffer.data(), buffer.data() + to - bytesPerRow, bytesPerRow);
  }
  part.deflated = deflater.finish(lastPart);
}

// Compresses every part, the last on this thread and the others on threads of their own; a
// part whose thread cannot be started is compressed on this one instead.
void compressParts(const PixelRows& picture, std::vector<Part>& parts) {
  auto run = [&picture, &parts](std::size_t i) {
    try {
      compressPart(picture, parts[i], i + 1 == parts.size());
    } catch (...) {
      parts[i].error = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(parts.size() - 1);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      try {
        threads.emplace_back(run, i);
      } catch (const std::system_error&) {
        run(i);
      }
    }
    run(parts.size() - 1);
  }
  for (const Part& part : parts)
    if (part.error) std::rethrow_exception(part.error);
}

void appendBigEndian(std::vector<char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk of the type whose data are the pieces one after another.
void appendChunk(std::vector<char>& out, std::string_view type,
                 std::initializer_list<std::span<const unsigned char>> pieces) {
  std::size_t length = 0;
  for (std::span<const unsigned char> piece : pieces) length += piece.size();
  appendBigEndian(out, static_cast<std::uint32_t>(length));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  for (std::span<const unsigned char> piece : pieces)
    out.insert(out.end(), piece.begin(), piece.end());
  appendBigEndian(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

std::array<unsigned char, 4> bigEndian(std::uint32_t value) {
  return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
          static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

void appendHeader(std::vector<char>& out, const PixelRows& picture) {
  const auto width = bigEndian(static_cast<std::uint32_t>(picture.width));
  const auto height = bigEndian(static_cast<std::uint32_t>(picture.height));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  const unsigned char fields[] = {8, 2, 0, 0, 0};
  appendChunk(out, "IHDR", {width, height, fields});
}

// The zlib stream of the parts in IDAT chunks, at least one for each part: the stream's
// header (deflate, 32 KiB window, fastest level) before the first, the parts one after
// another, and the Adler-32 of all the rows after the last.
void appendImageData(std::vector<char>& out, const PixelRows& picture,
                     const std::vector<Part>& parts) {
  static constexpr unsigned char ZlibHeader[] = {0x78, 0x01};
  std::uint32_t adler = 1;
  for (const Part& part : parts) {
    const std::size_t length = rowBytes(picture) * static_cast<std::size_t>(part.last - part.first);
    adler = adler32Combined(adler, part.adler, length);
  }
  const auto adlerBytes = bigEndian(adler);
  for (const Part& part : parts)
    for (std::size_t at = 0; at < part.deflated.size(); at += MaxIdatBytes) {
      const std::size_t length = std::min(MaxIdatBytes, part.deflated.size() - at);
      const bool first = &part == &parts.front() && at == 0;
      const bool last = &part == &parts.back() && at + length == part.deflated.size();
      appendChunk(out, "IDAT",
                  {first ? std::span(ZlibHeader) : std::span<const unsigned char>(),
                   part.deflated.subspan(at, length),
                   last ? std::span(adlerBytes) : std::span<const unsigned char>()});
    }
}

void check(const PixelRows& picture) {
  if (picture.width < 1 || picture.width > MaxPngSide || picture.height < 1 ||
      picture.height > MaxPngSide || picture.stride < picture.width)
    throw std::invalid_argument("a PNG picture needs a width and height of 1.." +
                                std::to_string(MaxPngSide) + " and rows at least as long");
}

}  // namespace

std::vector<char> encodePng(const PixelRows& picture) {
  check(picture);
  const std::size_t bytes = rowBytes(picture) * static_cast<std::size_t>(picture.height);
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t parts = std::clamp<std::size_t>(bytes / MinPartBytes, 1, cores);
  return encodePng(picture, static_cast<int>(parts));
}

std::vector<char> encodePng(const PixelRows& picture, int partCount) {
  check(picture);
  const int count = std::clamp(partCount, 1, picture.height);
  std::vector<Part> parts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    parts[i].first = static_cast<int>(static_cast<std::int64_t>(picture.height) * i / count);
    parts[i].last = static_cast<int>(static_cast<std::int64_t>(picture.height) * (i + 1) / count);
  }
  compressParts(picture, parts);

  std::size_t size = 8 + 25 + 12 + 6;  // signature, IHDR, IEND, zlib header and Adler-32
  for (const Part& part : parts)
    size += part.deflated.size() + (part.deflated.size() / MaxIdatBytes + 1) * 12;
  std::vector<char> file;
  file.reserve(size);
  file.insert(file.end(), {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'});
  appendHeader(file, picture);
  appendImageData(file, picture, parts);
  appendChunk(file, "IEND", {});
  return file;
}

}  // namespace chart
