// A directory in the place of each of the game's files, for each action that uses the file,
// on every system (on Windows nothing else can stand under those names; its devices and
// pipes, which have names of their own, are refused by the file layer's tests): the action
// raises one error naming the file, and the directory stays as it was, with nothing left
// beside it. The POSIX kinds (devices, FIFOs, sockets, links) have the window's table.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/scratch_directory.h"
#include "records/move_log.h"
#include "records/move_log_reader.h"
#include "records/running_total.h"
#include "records/testing/record_bytes.h"
#include "report/report_writer.h"

namespace {

namespace fs = std::filesystem;

struct Action {
  const char* name;
  const char* file;  // the file the directory stands for
  std::function<void(platform::FileSystem&)> run;
};

std::vector<Action> actions() {
  return {
      {"LoadTheTotal", "AllSuccess",
       [](platform::FileSystem& files) { records::loadRunningTotal(0, files); }},
      {"SaveTheTotal", "AllSuccess",
       [](platform::FileSystem& files) { records::saveRunningTotal(5, files); }},
      {"LogAGame", "Success",
       [](platform::FileSystem& files) {
         records::MoveLog log(records::MoveLogFile, files);
         log.open();
       }},
      {"ReadTheLog", "Success",
       [](platform::FileSystem& files) { records::MoveLogReader reader(files, "Success"); }},
      {"ExportFromTheLog", "Success",
       [](platform::FileSystem& files) { report::writeReport("a", "b", files); }},
      {"ExportToTheReport", "Zorbent.txt",
       [](platform::FileSystem& files) { report::writeReport("a", "b", files); }},
  };
}

class DirectoryInPlace : public testing::TestWithParam<Action> {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_P(DirectoryInPlace, IsReportedNamingTheFileAndStaysAsItWas) {
  const Action& action = GetParam();
  for (const char* other : {"AllSuccess", "Success"})
    if (std::string(other) != action.file) platform::writeBytes(other, records::recordBytes({9}));
  fs::create_directory(action.file);
  platform::writeBytes(std::string(action.file) + "/kept", "inside");
  const std::vector<std::string> before = directory_.entries();
  try {
    action.run(platform::defaultFileSystem());
    FAIL() << "no error";
  } catch (const platform::InOutError& error) {
    EXPECT_EQ(error.fileName(), action.file);
    EXPECT_EQ(error.reason(), platform::FileError::IsDirectory) << error.what();
    EXPECT_NE(std::string(error.what()).find("это каталог"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_directory(action.file));
  EXPECT_EQ(platform::readBytes(std::string(action.file) + "/kept"), "inside");
  std::vector<std::string> after = directory_.entries();
  // The export makes its report before it reads the log.
  if (std::string(action.name) == "ExportFromTheLog") std::erase(after, "Zorbent.txt");
  EXPECT_EQ(after, before) << "a file made or removed beside it";
}

INSTANTIATE_TEST_SUITE_P(Actions, DirectoryInPlace, testing::ValuesIn(actions()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
