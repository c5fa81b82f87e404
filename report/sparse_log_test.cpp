// A move log that no game wrote: a 1 GB sparse "Success" holds 268,435,456 records of 0
// coins, but its report stops at the 10,000,000 lines a game logs at most, then ends as
// usual; read whole it would run to 4.6 GB. Writes the 200 MB report once.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/rules.h"
#include "platform/file_system.h"
#include "platform/testing/scratch_directory.h"
#include "report/report_writer.h"

namespace {

constexpr std::uint64_t SparseBytes = std::uint64_t{1} << 30;

// The bytes of the report's move lines for k = 1..lines, each of 0 coins.
std::uint64_t moveLineBytes(std::uint64_t lines) {
  std::uint64_t bytes = 0;
  for (std::uint64_t digits = 1, first = 1; first <= lines; ++digits, first *= 10) {
    const std::uint64_t count = std::min(lines, first * 10 - 1) - first + 1;
    bytes += count * (std::string("K=  Z=0\r\n").size() + digits);
  }
  return bytes;
}

std::string lastBytes(const std::string& name, std::size_t count) {
  std::ifstream in(name, std::ios::binary);
  in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  return in ? bytes : "";
}

TEST(SparseLog, IsExportedToTheMostMovesAGameLogs) {
  platform::ScratchDirectory directory;
  {
    std::ofstream("Success").close();
    std::filesystem::resize_file("Success", SparseBytes);
  }
  report::writeReport("outcome", "peak", platform::defaultFileSystem());

  const std::string head = "outcome\r\npeak\r\n";
  const std::string tail = "K=" + std::to_string(game::MaxLoggedMoves) + "  Z=0\r\n\r\n\r\n";
  EXPECT_EQ(std::filesystem::file_size("Zorbent.txt"),
            head.size() + moveLineBytes(game::MaxLoggedMoves) + 4);
  EXPECT_EQ(lastBytes("Zorbent.txt", tail.size()), tail);
  EXPECT_EQ(std::filesystem::file_size("Success"), SparseBytes) << "the log is only read";
}

}  // namespace
