// The Windows file system: the special files a name can stand for there, names outside
// ASCII, read-only files, and a file open in one place replaced from another.
#include "platform/file_system.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/expect_in_out_error.h"
#include "platform/testing/scratch_directory.h"

namespace {

using platform::FileError;
using platform::FileOperation;
using platform::InOutError;

class WindowsFileSystem : public testing::Test {
 protected:
  platform::ScratchDirectory directory_;
  platform::FileSystem& fs_ = platform::defaultFileSystem();
};

// The server end of a named pipe, whose name a file step is then given.
class PipeServer {
 public:
  PipeServer()
      : name_("\\\\.\\pipe\\game110-test-" + std::to_string(::GetCurrentProcessId())),
        handle_(::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                   1, 4096, 4096, 0, nullptr)) {}
  ~PipeServer() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  bool made() const { return handle_ != INVALID_HANDLE_VALUE; }
  const std::string& name() const { return name_; }
  // Whether a client sent the server anything.
  bool received() const {
    DWORD available = 0;
    return ::PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr) && available > 0;
  }

 private:
  std::string name_;
  HANDLE handle_;
};

struct Call {
  const char* name;
  FileOperation operation;
  std::function<void(platform::FileSystem&, const std::string&)> run;
};

const Call Calls[] = {
    {"openExisting", FileOperation::Open,
     [](platform::FileSystem& fs, const std::string& name) { fs.openExisting(name); }},
    {"openForReading", FileOperation::Open,
     [](platform::FileSystem& fs, const std::string& name) { fs.openForReading(name); }},
    {"create", FileOperation::Create,
     [](platform::FileSystem& fs, const std::string& name) { fs.create(name); }},
    {"checkReplaceable", FileOperation::Create,
     [](platform::FileSystem& fs, const std::string& name) { fs.checkReplaceable(name); }},
    {"identify", FileOperation::Open,
     [](platform::FileSystem& fs, const std::string& name) { fs.identify(name); }},
};

void expectRefused(platform::FileSystem& fs, const std::string& name, FileError reason) {
  for (const Call& call : Calls) {
    SCOPED_TRACE(std::string(call.name) + " of " + name);
    platform::expectInOutError([&] { call.run(fs, name); }, name, call.operation, reason);
  }
}

TEST_F(WindowsFileSystem, ADirectoryIsRefusedByEveryStepAndStaysAsItWas) {
  std::filesystem::create_directory("AllSuccess");
  expectRefused(fs_, "AllSuccess", FileError::IsDirectory);
  EXPECT_TRUE(std::filesystem::is_directory("AllSuccess"));
  EXPECT_TRUE(std::filesystem::is_empty("AllSuccess"));
}

// A device's name is a device in every directory.
TEST_F(WindowsFileSystem, ADeviceIsRefusedByEveryStep) {
  for (const char* device : {"NUL", "CON", "COM1", "nul.txt"})
    expectRefused(fs_, device, FileError::NotRegularFile);
  EXPECT_EQ(directory_.entries(), std::vector<std::string>{});
}

TEST_F(WindowsFileSystem, ANamedPipeIsRefusedByEveryStepAndSentNothing) {
  PipeServer pipe;
  ASSERT_TRUE(pipe.made());
  expectRefused(fs_, pipe.name(), FileError::NotRegularFile);
  EXPECT_FALSE(pipe.received());
}

TEST_F(WindowsFileSystem, NamesOutsideAsciiNameTheSameFileEverywhere) {
  const std::string name = "Игра \u00bd";
  auto file = fs_.create(name);
  file->append(std::string_view("abc"));
  file->close();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(name)));
  EXPECT_EQ(fs_.identify(name)->size, 3u);
  EXPECT_EQ(fs_.resolveLinks(name), name);
}

// A plain file is its own end of links: the name comes back as it was given, relative.
TEST_F(WindowsFileSystem, APlainFileResolvesToItsOwnName) {
  platform::writeBytes("AllSuccess", "1234");
  EXPECT_EQ(fs_.resolveLinks("AllSuccess"), "AllSuccess");
  EXPECT_EQ(fs_.resolveLinks("missing"), "missing");
}

TEST_F(WindowsFileSystem, AReadOnlyFileIsReadButNeitherOpenedForWritingNorReplaced) {
  platform::writeBytes("locked", "abc");
  ASSERT_TRUE(::SetFileAttributesW(L"locked", FILE_ATTRIBUTE_READONLY));
  platform::expectInOutError([&] { fs_.openExisting("locked"); }, "locked", FileOperation::Open,
                             FileError::AccessDenied);
  platform::expectInOutError([&] { fs_.checkReplaceable("locked"); }, "locked",
                             FileOperation::Create, FileError::AccessDenied);
  auto file = fs_.openForReading("locked");
  char buffer[8];
  EXPECT_EQ(file->readAt(0, buffer), 3u);
  EXPECT_THROW(file->append(std::string_view("d")), InOutError);
  file->close();
  ::SetFileAttributesW(L"locked", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(platform::readBytes("locked"), "abc");
}

// Windows replaces no file that a handle holds open: a reader that holds it for a moment
// (another window, a virus scanner) delays the save; one that holds it on fails it, and
// the old file stays.
TEST_F(WindowsFileSystem, AFileOpenElsewhereIsReplacedOnceItIsLetGo) {
  platform::writeBytes("AllSuccess", "old!");
  platform::writeBytes("new", "new!");
  auto reader = fs_.openForReading("AllSuccess");
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    reader->close();
  });
  EXPECT_NO_THROW(fs_.rename("new", "AllSuccess"));
  letGo.join();
  EXPECT_EQ(platform::readBytes("AllSuccess"), "new!");

  platform::writeBytes("new", "newer");
  auto holder = fs_.openForReading("AllSuccess");
  platform::expectInOutError([&] { fs_.rename("new", "AllSuccess"); }, "AllSuccess",
                             FileOperation::Rename, FileError::AccessDenied);
  holder->close();
  EXPECT_EQ(platform::readBytes("AllSuccess"), "new!");
}

// Only a file with other hard links is rewritten where it stands.
TEST_F(WindowsFileSystem, AHardLinkedFileMustBeRewrittenInPlace) {
  platform::writeBytes("AllSuccess", "1234");
  EXPECT_FALSE(fs_.mustRewriteInPlace("AllSuccess"));
  EXPECT_FALSE(fs_.mustRewriteInPlace("missing"));
  ASSERT_TRUE(::CreateHardLinkW(L"second", L"AllSuccess", nullptr));
  EXPECT_TRUE(fs_.mustRewriteInPlace("AllSuccess"));
}

}  // namespace
