// The program's file writers against writing the same bytes raw, side by side: the move
// log of a 10,000,000-move game and the report's 10,000,000 lines. Each case writes a file
// in the current directory and removes it. Run from a directory on the disk to measure:
//   files_benchmark --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <benchmark/benchmark.h>

#include "game/move_sink.h"
#include "records/move_log.h"
#include "report/text_file.h"

namespace {

constexpr std::int32_t Moves = 10'000'000;
constexpr std::int32_t Lines = 10'000'000;
constexpr std::size_t ChunkBytes = std::size_t{1} << 20;
constexpr const char* FileName = "files_benchmark.out";

// A plain POSIX writer in 1 MiB pieces, copying into a fixed buffer: the least that
// writing these bytes can cost.
class RawWriter {
 public:
  RawWriter()
      : descriptor_(::open(FileName, O_WRONLY | O_CREAT | O_TRUNC, 0644)),
        buffer_(new char[ChunkBytes]) {
    if (descriptor_ < 0) throw std::runtime_error("cannot create the output");
  }
  ~RawWriter() { ::close(descriptor_); }
  void put(std::string_view bytes) {
    if (used_ + bytes.size() > ChunkBytes) flush();
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void flush() {
    if (::write(descriptor_, buffer_.get(), used_) != static_cast<ssize_t>(used_))
      throw std::runtime_error("cannot write the output");
    used_ = 0;
  }

 private:
  int descriptor_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Coins that change from move to move as a game's do.
std::int32_t coinsAfter(std::int32_t move) {
  return 100 + (move * 7) % 300'000;
}

// "K=1234567  Z=98765", the report's line for record k.
std::string_view reportLine(std::int32_t k, char (&line)[40]) {
  std::memcpy(line, "K=", 2);
  char* end = std::to_chars(line + 2, line + 20, k).ptr;
  std::memcpy(end, "  Z=", 4);
  end = std::to_chars(end + 4, line + 40, coinsAfter(k)).ptr;
  return {line, static_cast<std::size_t>(end - line)};
}

// One record at a time through the game's sink interface, as the plain game loop hands them.
void MoveLogOfAGame(benchmark::State& state) {
  for (auto _ : state) {
    records::MoveLog log(FileName, platform::defaultFileSystem());
    game::SinkTo<records::MoveLog> sink(log);
    game::MoveSink& moves = sink;
    log.open();
    for (std::int32_t move = 1; move <= Moves; ++move) {
      const std::int32_t coins = coinsAfter(move);
      moves.accept({&coins, 1});
    }
    log.close();
  }
  std::remove(FileName);
  state.SetBytesProcessed(state.iterations() * Moves * 4);
}

void RawRecords(benchmark::State& state) {
  for (auto _ : state) {
    RawWriter out;
    for (std::int32_t move = 1; move <= Moves; ++move) {
      const std::int32_t coins = coinsAfter(move);  // the host's order is little-endian here
      out.put({reinterpret_cast<const char*>(&coins), 4});
    }
    out.flush();
  }
  std::remove(FileName);
  state.SetBytesProcessed(state.iterations() * Moves * 4);
}

void TextFileReport(benchmark::State& state) {
  char line[40];
  for (auto _ : state) {
    report::TextFile out = report::TextFile::create(FileName, platform::defaultFileSystem());
    for (std::int32_t k = 1; k <= Lines; ++k) out.writeLine(reportLine(k, line));
    out.close();
  }
  std::remove(FileName);
}

void RawReport(benchmark::State& state) {
  char line[40];
  for (auto _ : state) {
    RawWriter out;
    for (std::int32_t k = 1; k <= Lines; ++k) {
      out.put(reportLine(k, line));
      out.put("\r\n");
    }
    out.flush();
  }
  std::remove(FileName);
}

BENCHMARK(MoveLogOfAGame)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(TextFileReport)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
