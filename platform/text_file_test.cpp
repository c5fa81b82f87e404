/*
 * Tests TextFile, which writes each line followed by CR LF through a buffer of
 * TextFile::BufferBytes, turning each UTF-8 character into one byte, or a '?' where the code page
 * lacks it. Each test runs in a fresh scratch directory. Tests that pass faults_ to create make
 * chosen file-layer steps fail with a given error code. They show that a failed write surfaces as
 * InOutError, at the latest on close, and that nothing is written after it.
 */
#include "platform/text_file.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/fault_injecting_file_system.h"
#include "platform/scratch_directory.h"

namespace {

using platform::InOutError;
using platform::TextFile;
using Step = platform::FaultInjectingFileSystem::Step;

class TextFileTest : public testing::Test {
 protected:
  // Declared before faults_, so it becomes the current directory before faults_ is built and is
  // left only after faults_ is destroyed.
  platform::ScratchDirectory directory_;
  platform::FaultInjectingFileSystem faults_;
};

TEST_F(TextFileTest, LinesEndInCrLfAndALoneCrStays) {
  TextFile out = TextFile::create("report.txt");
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
  TextFile out = TextFile::create("report.txt");
  // A two-byte UTF-8 sequence, a three-byte one and a lone byte that starts no sequence each
  // become exactly one '?'.
  out.writeLine("K\xC3\xA4se \xE4\xB8\xAD \xFF");
  out.close();
  EXPECT_EQ(platform::readBytes("report.txt"), "K?se ? ?\r\n");
}

// Many lines and one larger than the buffer: everything arrives, in order.
TEST_F(TextFileTest, LinesOfAnySizeAndNumberArriveInOrder) {
  std::string expected;
  TextFile out = TextFile::create("report.txt");
  auto write = [&](const std::string& line, const std::string& bytes) {
    out.writeLine(line);
    expected += bytes + "\r\n";
  };
  for (int k = 1; k <= 100000; ++k) {
    std::string line = "K=" + std::to_string(k) + "  Z=" + std::to_string(k * 37 % 1000);
    write(line, line);
  }
  // Ten bytes over the buffer, so this line cannot be held in the buffer whole; the non-ASCII
  // character at its end checks conversion beyond that point.
  std::string huge(TextFile::BufferBytes + 10, 'x');
  write(huge + "Ё", huge + "\xA8");
  write("ё", "\xB8");
  out.close();
  EXPECT_EQ(platform::readBytes("report.txt"), expected);
}

TEST_F(TextFileTest, CreateEmptiesAnExistingFileAndFailsOnADirectory) {
  platform::writeBytes("report.txt", "old report");
  TextFile::create("report.txt").close();
  EXPECT_EQ(platform::readBytes("report.txt"), "");
  std::filesystem::create_directory("folder");
  try {
    TextFile::create("folder");
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Create);
    EXPECT_EQ(error.errorCode(), EISDIR);
  }
}

TEST_F(TextFileTest, CloseRaisesWhenTheLinesCannotBeWrittenOrTheFileClosed) {
  faults_.inject({.step = Step::Append, .errorCode = ENOSPC});
  TextFile full = TextFile::create("full.txt", faults_);
  // The line is only buffered, so the injected ENOSPC appears at close, when the buffer reaches
  // the file; the file counts as closed even so.
  full.writeLine("K=1  Z=9");
  EXPECT_THROW(full.close(), InOutError);
  EXPECT_FALSE(full.isOpen());

  faults_.reset();
  faults_.inject({.step = Step::Close, .errorCode = EIO});
  TextFile failing = TextFile::create("failing.txt", faults_);
  failing.writeLine("K=1  Z=9");
  try {
    failing.close();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.operation(), platform::FileOperation::Close);
    EXPECT_EQ(error.fileName(), "failing.txt");
  }
  // The Append succeeded before the failing Close, so the line is in the file despite the error.
  EXPECT_EQ(platform::readBytes("failing.txt"), "K=1  Z=9\r\n");
}

// Lines written after a failed write never reach the file, even once the disk has room
// again, so that it holds the lines before the failure and no later ones after a gap.
TEST_F(TextFileTest, AfterAFailedWriteNothingMoreReachesTheFile) {
  faults_.inject({.step = Step::Append, .call = 2, .errorCode = EIO});
  TextFile out = TextFile::create("report.txt", faults_);
  const std::string line(999, 'x');  // 1001 bytes with CR LF
  int written = 0;
  try {
    for (;; ++written) out.writeLine(line);
  } catch (const InOutError& error) {
    EXPECT_EQ(error.errorCode(), EIO);
  }
  EXPECT_THROW(out.writeLine("later"), InOutError);
  // Even a line larger than the buffer is refused without another Append, as the call count below
  // checks.
  EXPECT_THROW(out.writeLine(std::string(TextFile::BufferBytes + 1, 'y')), InOutError);
  EXPECT_THROW(out.close(), InOutError);
  EXPECT_EQ(faults_.calls(Step::Append), 2) << "no write after the failed one";

  const int linesPerPiece = static_cast<int>(TextFile::BufferBytes / 1001);
  EXPECT_EQ(written, 2 * linesPerPiece);
  std::string firstPiece;
  for (int i = 0; i < linesPerPiece; ++i) firstPiece += line + "\r\n";
  EXPECT_TRUE(platform::readBytes("report.txt") == firstPiece);
}

TEST_F(TextFileTest, FullDiskRaisesNamingTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Writes through this link fail with ENOSPC, and the error must name the link rather than its
  // target.
  std::filesystem::create_symlink("/dev/full", "Zorbent.txt");
  TextFile out = TextFile::create("Zorbent.txt");
  out.writeLine("K=1  Z=9");
  try {
    out.close();
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.fileName(), "Zorbent.txt");
    EXPECT_EQ(error.errorCode(), ENOSPC);
  }
}

TEST_F(TextFileTest, DestroyingAnOpenFileKeepsItsLines) {
  // The temporary is destroyed at the end of this statement without close, and its destruction
  // still writes the buffered line.
  TextFile::create("report.txt").writeLine("K=1  Z=19");
  EXPECT_EQ(platform::readBytes("report.txt"), "K=1  Z=19\r\n");
}

}  // namespace
