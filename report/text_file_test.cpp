#include "report/text_file.h"

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/fault_injecting_file_system.h"
#ifndef _WIN32
#include "platform/testing/file_size_limit.h"
#endif
#include "platform/testing/same_contents.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::InOutError;
using platform::testing::sameBytes;
using report::TextFile;
using Step = platform::FaultInjectingFileSystem::Step;

class TextFileTest : public testing::Test {
 protected:
  // Every write takes a while, so that pieces written behind are still in flight when the
  // caller goes on.
  void slowDisk() {
    faults_.inject({.step = Step::Append,
                    .reason = std::nullopt,
                    .lasting = true,
                    .delay = std::chrono::milliseconds(20)});
  }

  platform::ScratchDirectory directory_;
  platform::FaultInjectingFileSystem faults_{platform::defaultFileSystem()};
};

TEST_F(TextFileTest, LinesEndInCrLfAndALoneCrStays) {
  TextFile out = TextFile::create("report.txt", platform::defaultFileSystem());
  out.writeLine("Вы проиграли все свои 10 монет\rЧисло сделанных ходов равно:  10");
  out.writeLine("K=1  Z=9");
  out.writeLine("");
  out.close();
  EXPECT_EQ(platform::readBytes("report.txt"),
            "\xC2\xFB \xEF\xF0\xEE\xE8\xE3\xF0\xE0\xEB\xE8 \xE2\xF1\xE5 \xF1\xE2\xEE\xE8 10 "
            "\xEC\xEE\xED\xE5\xF2\r\xD7\xE8\xF1\xEB\xEE \xF1\xE4\xE5\xEB\xE0\xED\xED\xFB\xF5 "
            "\xF5\xEE\xE4\xEE\xE2 \xF0\xE0\xE2\xED\xEE:  10\r\n"
            "K=1  Z=9\r\n"
            "\r\n");
}

TEST_F(TextFileTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  TextFile out = TextFile::create("report.txt", platform::defaultFileSystem());
  out.writeLine("K\xC3\xA4se \xE4\xB8\xAD \xFF");
  out.close();
  EXPECT_EQ(platform::readBytes("report.txt"), "K?se ? ?\r\n");
}

// Written in the call or behind, by the caller's thread or a worker's.
class TextFileWriteOut : public TextFileTest,
                         public testing::WithParamInterface<platform::WriteOut> {
 protected:
  TextFile create(const std::string& name) { return TextFile::create(name, faults_, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BothWays, TextFileWriteOut,
                         testing::Values(platform::WriteOut::InCall, platform::WriteOut::Behind),
                         [](const auto& info) {
                           return info.param == platform::WriteOut::Behind ? "Behind" : "InCall";
                         });

// Many lines and one larger than the buffer, on a slow disk that keeps pieces in flight,
// and the file moved to another object while one is: everything arrives, in order.
TEST_P(TextFileWriteOut, LinesOfAnySizeAndNumberArriveInOrder) {
  slowDisk();
  std::string expected;
  TextFile out = create("report.txt");
  auto write = [&](const std::string& line, const std::string& bytes) {
    out.writeLine(line);
    expected += bytes + "\r\n";
  };
  for (int k = 1; k <= 100000; ++k) {  // 1.5 MB: the first piece is handed over
    std::string line = "K=" + std::to_string(k) + "  Z=" + std::to_string(k * 37 % 1000);
    write(line, line);
  }
  TextFile moved = TextFile::create("other.txt", platform::defaultFileSystem());
  moved = std::move(out);
  out = std::move(moved);
  std::string huge(TextFile::BufferBytes + 10, 'x');
  write(huge + "Ё", huge + "\xA8");
  write("ё", "\xB8");
  for (int k = 1; k <= 200000; ++k) write(std::to_string(-k), std::to_string(-k));
  out.close();
  EXPECT_TRUE(sameBytes(platform::readBytes("report.txt"), expected));
}

TEST_F(TextFileTest, CreateEmptiesAnExistingFileAndFailsOnADirectory) {
  platform::writeBytes("report.txt", "old report");
  TextFile::create("report.txt", platform::defaultFileSystem()).close();
  EXPECT_EQ(platform::readBytes("report.txt"), "");
  std::filesystem::create_directory("folder");
  try {
    TextFile::create("folder", platform::defaultFileSystem());
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Create);
    EXPECT_EQ(error.reason(), platform::FileError::IsDirectory);
  }
}

TEST_P(TextFileWriteOut, CloseRaisesWhenTheLinesCannotBeWrittenOrTheFileClosed) {
  faults_.inject({.step = Step::Append, .reason = platform::FileError::NoRoom});
  TextFile full = create("full.txt");
  full.writeLine("K=1  Z=9");
  try {
    full.close();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Write);
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
  }
  EXPECT_FALSE(full.isOpen());
  EXPECT_EQ(platform::readBytes("full.txt"), "");

  faults_.reset();
  faults_.inject({.step = Step::Close, .reason = platform::FileError::DeviceError});
  TextFile failing = create("failing.txt");
  failing.writeLine("K=1  Z=9");
  try {
    failing.close();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Close);
    EXPECT_EQ(error.fileName(), "failing.txt");
  }
  EXPECT_EQ(platform::readBytes("failing.txt"), "K=1  Z=9\r\n");
}

// Lines written after a failed write never reach the file, even once the disk has room
// again, so that it holds the lines before the failure and no later ones after a gap.
// Written behind, the failure of a piece is raised when the next one is handed over.
TEST_P(TextFileWriteOut, AfterAFailedWriteNothingMoreReachesTheFile) {
  faults_.inject({.step = Step::Append, .call = 2, .reason = platform::FileError::DeviceError});
  TextFile out = create("report.txt");
  const std::string line(999, 'x');  // 1001 bytes with CR LF
  int written = 0;
  try {
    for (;; ++written) out.writeLine(line);
  } catch (const InOutError& error) {
    EXPECT_EQ(error.reason(), platform::FileError::DeviceError);
  }
  EXPECT_THROW(out.writeLine("later"), InOutError);
  EXPECT_THROW(out.writeLine(std::string(TextFile::BufferBytes + 1, 'y')), InOutError);
  EXPECT_THROW(out.awaitWrites(), InOutError);
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_EQ(faults_.calls(Step::Append), 2) << "no write after the failed one";

  const int linesPerPiece = static_cast<int>(TextFile::BufferBytes / 1001);
  const int piecesMade = GetParam() == platform::WriteOut::Behind ? 3 : 2;
  EXPECT_EQ(written, piecesMade * linesPerPiece);
  std::string firstPiece;
  for (int i = 0; i < linesPerPiece; ++i) firstPiece += line + "\r\n";
  EXPECT_TRUE(sameBytes(platform::readBytes("report.txt"), firstPiece));
}

// awaitWrites() is where the failure of the last piece handed over shows, before close.
TEST_F(TextFileTest, AwaitingTheWritesBehindRaisesTheFailureOfThePieceInFlight) {
  faults_.inject({.step = Step::Append, .reason = platform::FileError::NoRoom});
  TextFile out = TextFile::create("report.txt", faults_, platform::WriteOut::Behind);
  const std::string line(999, 'x');
  for (std::size_t bytes = 0; bytes <= TextFile::BufferBytes; bytes += 1001) out.writeLine(line);
  try {
    out.awaitWrites();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "report.txt");
    EXPECT_EQ(error.operation(), platform::FileOperation::Write);
    EXPECT_EQ(error.reason(), platform::FileError::NoRoom);
  }
  EXPECT_THROW(out.writeLine("later"), InOutError);
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_EQ(faults_.calls(Step::Append), 1);
  EXPECT_EQ(platform::readBytes("report.txt"), "");
}

// A line longer than the buffer goes straight to the file, but only once the piece before
// it is there: when that piece fails, the long line never follows it.
TEST_F(TextFileTest, ALongLineNeverFollowsAFailedPieceInFlight) {
  faults_.inject({.step = Step::Append, .delay = std::chrono::milliseconds(20)});
  TextFile out = TextFile::create("report.txt", faults_, platform::WriteOut::Behind);
  for (std::size_t bytes = 0; bytes <= TextFile::BufferBytes; bytes += 1001)
    out.writeLine(std::string(999, 'x'));
  EXPECT_THROW(out.writeLine(std::string(TextFile::BufferBytes + 1, 'y')), InOutError);
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_EQ(faults_.calls(Step::Append), 1);
  EXPECT_EQ(platform::readBytes("report.txt"), "");
}

#ifndef _WIN32  // a limit on the size of a file is POSIX's
// A write the system refuses, past the process's limit on a file's size.
TEST_F(TextFileTest, AWriteTheSystemRefusesRaisesNamingTheFile) {
  TextFile out = TextFile::create("Zorbent.txt", platform::defaultFileSystem());
  out.writeLine("K=1  Z=9");
  const platform::FileSizeLimit limit(4);
  try {
    out.close();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Zorbent.txt");
    EXPECT_EQ(error.reason(), platform::FileError::FileTooLarge);
  }
}
#endif

TEST_P(TextFileWriteOut, DestroyingAnOpenFileKeepsItsLines) {
  slowDisk();
  std::string expected;
  {
    TextFile out = create("report.txt");
    for (int k = 1; k <= 200000; ++k) {  // several pieces, the last ones possibly in flight
      out.writeLine("K=" + std::to_string(k) + "  Z=19");
      expected += "K=" + std::to_string(k) + "  Z=19\r\n";
    }
  }
  EXPECT_TRUE(sameBytes(platform::readBytes("report.txt"), expected));
}

}  // namespace
