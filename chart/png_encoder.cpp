#include "chart/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace chart {

namespace {

constexpr int FilterNone = 0;
constexpr int FilterUp = 2;
// The bytes filtered at a time before they are handed to zlib: small enough to stay in cache.
constexpr std::size_t BatchBytes = 32 * 1024;
// Below this many bytes of rows a part of its own costs more in starting a thread and in
// the compression lost at the join than it saves.
constexpr std::size_t MinPartBytes = 256 * 1024;
// Each IDAT chunk stays far below the largest length a chunk can state.
constexpr std::size_t MaxIdatBytes = std::size_t{1} << 20;

std::size_t rowBytes(const PixelRows& picture) {
  return 1 + 3 * static_cast<std::size_t>(picture.width);
}

const std::uint32_t* rowAt(const PixelRows& picture, int y) {
  return picture.pixels + y * picture.stride;
}

// One row as PNG stores it: its filter type, then R, G, B of each pixel. A row equal to the
// one above filtered Up is all zeros, which deflate packs into a few long matches.
void filterRow(const PixelRows& picture, int y, unsigned char* out) {
  const std::uint32_t* row = rowAt(picture, y);
  const std::size_t width = static_cast<std::size_t>(picture.width);
  if (y > 0 && std::equal(row, row + width, rowAt(picture, y - 1))) {
    out[0] = FilterUp;
    std::memset(out + 1, 0, 3 * width);
    return;
  }
  out[0] = FilterNone;
  unsigned char* rgb = out + 1;
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint32_t pixel = row[x];
    rgb[3 * x] = static_cast<unsigned char>(pixel >> 16);
    rgb[3 * x + 1] = static_cast<unsigned char>(pixel >> 8);
    rgb[3 * x + 2] = static_cast<unsigned char>(pixel);
  }
}

struct DeflateEnd {
  void operator()(z_stream* stream) const { deflateEnd(stream); }
};

// The rows first..last-1 as raw deflate data, and the Adler-32 of the bytes they filter to.
struct Part {
  int first = 0;
  int last = 0;
  std::vector<unsigned char> deflated;
  uLong adler = 0;
  std::exception_ptr error;
};

// Feeds the stream's pending input to zlib with the given flush, growing the output as needed.
void deflateInto(z_stream& stream, std::vector<unsigned char>& out, std::size_t& used, int flush) {
  do {
    if (used == out.size()) out.resize(std::max<std::size_t>(out.size() * 2, 64 * 1024));
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - used, 1u << 30));
    const uInt room = stream.avail_out;
    if (deflate(&stream, flush) == Z_STREAM_ERROR) throw std::bad_alloc();  // never with valid use
    used += room - stream.avail_out;
  } while (stream.avail_out == 0);
}

// A part that is not the last ends on a byte boundary with no final block (a sync flush), so
// that the next part's raw deflate data can follow it in the same stream.
void compressPart(const PixelRows& picture, Part& part, bool lastPart) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  const std::unique_ptr<z_stream, DeflateEnd> end(&stream);
  const std::size_t bytesPerRow = rowBytes(picture);
  const int rowsPerBatch = static_cast<int>(std::max<std::size_t>(1, BatchBytes / bytesPerRow));
  std::vector<unsigned char> batch(bytesPerRow * static_cast<std::size_t>(rowsPerBatch));
  std::size_t used = 0;
  part.adler = adler32_z(0, nullptr, 0);
  for (int y = part.first; y < part.last; y += rowsPerBatch) {
    const int rows = std::min(rowsPerBatch, part.last - y);
    for (int row = 0; row < rows; ++row)
      filterRow(picture, y + row, batch.data() + bytesPerRow * static_cast<std::size_t>(row));
    const std::size_t length = bytesPerRow * static_cast<std::size_t>(rows);
    part.adler = adler32_z(part.adler, batch.data(), length);
    stream.next_in = batch.data();
    stream.avail_in = static_cast<uInt>(length);
    const bool lastBatch = y + rows == part.last;
    deflateInto(stream, part.deflated, used,
                !lastBatch ? Z_NO_FLUSH
                : lastPart ? Z_FINISH
                           : Z_SYNC_FLUSH);
  }
  part.deflated.resize(used);
}

// Compresses every part, the last on this thread and the others on threads of their own.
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
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) threads.emplace_back(run, i);
    run(parts.size() - 1);
  }
  for (const Part& part : parts)
    if (part.error) std::rethrow_exception(part.error);
}

void appendBigEndian(std::vector<char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void appendChunk(std::vector<char>& out, std::string_view type, std::span<const char> data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
  appendBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, typed, out.size() - start)));
}

std::vector<char> headerData(const PixelRows& picture) {
  std::vector<char> data;
  appendBigEndian(data, static_cast<std::uint32_t>(picture.width));
  appendBigEndian(data, static_cast<std::uint32_t>(picture.height));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  data.insert(data.end(), {8, 2, 0, 0, 0});
  return data;
}

// The zlib stream of the parts: its header (deflate, 32 KiB window, fastest level), the parts
// one after another and the Adler-32 of all the filtered rows.
std::vector<char> zlibStream(const PixelRows& picture, const std::vector<Part>& parts) {
  std::size_t size = 2 + 4;
  for (const Part& part : parts) size += part.deflated.size();
  std::vector<char> stream;
  stream.reserve(size);
  stream.insert(stream.end(), {0x78, 0x01});
  uLong adler = adler32_z(0, nullptr, 0);
  for (const Part& part : parts) {
    stream.insert(stream.end(), part.deflated.begin(), part.deflated.end());
    const auto length = static_cast<z_off_t>(rowBytes(picture) * (part.last - part.first));
    adler = adler32_combine(adler, part.adler, length);
  }
  appendBigEndian(stream, static_cast<std::uint32_t>(adler));
  return stream;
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
  const std::vector<char> stream = zlibStream(picture, parts);

  std::vector<char> file{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  file.reserve(stream.size() + stream.size() / MaxIdatBytes * 12 + 64);
  appendChunk(file, "IHDR", headerData(picture));
  for (std::size_t at = 0; at < stream.size(); at += MaxIdatBytes)
    appendChunk(file, "IDAT",
                std::span(stream).subspan(at, std::min(MaxIdatBytes, stream.size() - at)));
  appendChunk(file, "IEND", {});
  return file;
}

}  // namespace chart
