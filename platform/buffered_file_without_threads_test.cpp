// Where no thread can be had to write behind (the user's process limit reached), a file
// written behind is still written whole and in order: each full buffer in the call that
// hands it over.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "platform/buffered_file.h"
#include "platform/testing/same_contents.h"
#include "platform/testing/scratch_directory.h"
#include "platform/testing/unprivileged.h"

namespace {

using platform::BufferedFile;

// The child's statuses.
constexpr int Written = 0;
constexpr int CannotDrop = 100;
constexpr int ThreadsStillStart = 101;
constexpr int Raised = 102;

// Three full buffers and part of a fourth, each byte telling where it lies.
std::string contents() {
  std::string bytes(3 * BufferedFile::BufferBytes + 1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i % 251 + i / BufferedFile::BufferBytes);
  return bytes;
}

void writeBehind(const std::string& name, const std::string& bytes) {
  BufferedFile out(name, platform::defaultFileSystem().create(name), 1, platform::WriteOut::Behind);
  constexpr std::size_t Piece = 100'000;
  for (std::size_t at = 0; at < bytes.size(); at += Piece) {
    const std::size_t size = std::min(Piece, bytes.size() - at);
    std::copy_n(bytes.data() + at, size, out.room(size).data());
    out.commit(size);
  }
  out.close();
}

TEST(WithoutThreads, AFileWrittenBehindIsWrittenInTheCalls) {
  const auto user = platform::unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user nobody to run as";
  platform::ScratchDirectory directory;
  std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
  const std::string expected = contents();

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
      writeBehind("report.txt", expected);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "raised: %s\n", error.what());
      return Raised;
    }
    return Written;
  });
  if (status == CannotDrop) GTEST_SKIP() << "cannot drop from root to nobody here";
  if (status == ThreadsStillStart) GTEST_SKIP() << "the process limit does not hold here";
  ASSERT_EQ(status, Written);
  EXPECT_TRUE(platform::testing::sameBytes(platform::readBytes("report.txt"), expected));
}

}  // namespace
