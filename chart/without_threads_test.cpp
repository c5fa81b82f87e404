// Where no second thread can be had (the user's process limit reached), the chart is still
// made whole: the log's second half read and the picture's parts encoded on the calling
// thread, with the same results as on threads of their own.
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_model.h"
#include "chart/png_encoder.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/unprivileged.h"
#include "records/testing/record_bytes.h"

namespace {

namespace fs = std::filesystem;

// The child's statuses.
constexpr int Same = 0;
constexpr int CannotDrop = 100;
constexpr int ThreadsStillStart = 101;
constexpr int Raised = 102;
constexpr int ColumnsDiffer = 103;
constexpr int PngDiffers = 104;

bool sameData(const chart::ChartData& a, const chart::ChartData& b) {
  return a.stake == b.stake && a.moves == b.moves && a.columns == b.columns && a.peak == b.peak &&
         a.peakMove == b.peakMove && a.lastCoins == b.lastCoins && a.low == b.low &&
         a.high == b.high && a.ruined == b.ruined;
}

// A log long enough to be read in halves, rising to its peak late and falling to ruin.
std::vector<std::int32_t> longLog() {
  std::vector<std::int32_t> coins(700001);
  for (std::size_t i = 0; i < coins.size(); ++i)
    coins[i] =
        static_cast<std::int32_t>(i < 600000 ? 99 + i % 977 + i / 1000 : coins.size() - i - 1);
  return coins;
}

// Parts of the picture, each tried on a thread of its own, whatever the machine's cores.
constexpr int Parts = 4;

// A picture big enough to be encoded in parts.
std::vector<std::uint32_t> picture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xffffffff);
  for (std::size_t i = 0; i < pixels.size(); i += 7) pixels[i] = 0xff1f5fb4u + i % 5;
  return pixels;
}

TEST(WithoutThreads, TheColumnsAndThePngAreMadeOnTheCallingThread) {
  const auto user = platform::unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run as";
  platform::ScratchDirectory directory;
  fs::permissions(directory.path(), fs::perms(0755));
  platform::writeBytes("Success", records::recordBytes(longLog()));
  fs::permissions("Success", fs::perms(0644));
  const chart::ChartData expected =
      chart::readChartData(platform::defaultFileSystem(), "Success", 1200);
  const std::vector<std::uint32_t> pixels = picture(1200, 700);
  const chart::PixelRows rows{1200, 700, pixels.data(), 1200};
  const std::vector<char> expectedPng = chart::encodePng(rows, Parts);

  const int status = platform::statusOfChild([&] {
    if (!platform::dropTo(*user)) return CannotDrop;
    const rlimit oneProcess{1, 1};
    ::setrlimit(RLIMIT_NPROC, &oneProcess);
    try {
      std::thread([] {}).join();
      return ThreadsStillStart;
    } catch (const std::system_error&) {
    }
    try {
      const chart::ChartData data =
          chart::readChartData(platform::defaultFileSystem(), "Success", 1200);
      if (!sameData(data, expected)) return ColumnsDiffer;
      if (chart::encodePng(rows, Parts) != expectedPng) return PngDiffers;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "raised: %s\n", error.what());
      return Raised;
    }
    return Same;
  });
  if (status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  if (status == ThreadsStillStart) GTEST_SKIP() << "the process limit does not hold here";
  EXPECT_EQ(status, Same);
}

}  // namespace
