// The game's files where a device, a FIFO, a socket, a directory or a loop of links stands,
// named directly or at the end of a link: every action that uses the file reports it at once, in
// one error naming the file, and nothing in the directory changes (nothing is read from it, written
// to it, emptied or put in its place). Each case runs in a child process of its own under a
// deadline, so that an action that would wait on a FIFO fails its case instead of holding
// the tests up.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QtTest/QTest>

#include "chart/chart_model.h"
#include "chart/chart_texts.h"
#include "chart/chart_view.h"
#include "platform/errors.h"
#include "platform/forms/testing/message_box_closer.h"
#include "platform/forms/testing/qt_test_application.h"
#include "platform/testing/child_process.h"
#include "platform/testing/scratch_directory.h"
#include "records/testing/record_bytes.h"
#include "window/form1.h"

namespace {

namespace fs = std::filesystem;

// Far beyond what a case takes: only a case that waits for ever reaches it.
constexpr std::chrono::seconds Deadline{60};

// A loop of links stands in the place too: it is no file at all, and is never made anew.
enum class Kind { CharacterDevice, Fifo, Directory, Socket, LinkLoop };

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::CharacterDevice:
      return "CharacterDevice";
    case Kind::Fifo:
      return "Fifo";
    case Kind::Directory:
      return "Directory";
    case Kind::Socket:
      return "Socket";
    case Kind::LinkLoop:
      return "LinkLoop";
  }
  return "";
}

// Makes a thing of the kind at path; false when it cannot be made here.
bool make(Kind kind, const std::string& path) {
  switch (kind) {
    case Kind::CharacterDevice:  // the numbers of the null device
      return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Kind::Fifo:
      return ::mkfifo(path.c_str(), 0666) == 0;
    case Kind::Directory:
      return ::mkdir(path.c_str(), 0777) == 0;
    case Kind::LinkLoop:  // a link to itself, in its own directory
      return ::symlink(fs::path(path).filename().c_str(), path.c_str()) == 0;
    case Kind::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound =
          socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (socket >= 0) ::close(socket);
      return bound;
    }
  }
  return false;
}

// Every entry under the current directory, by path: its mode, its device numbers and, for a
// regular file its bytes, for a link its target. Nothing but regular files is opened.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string path = entry.path().string();
    struct stat status {};
    ::lstat(path.c_str(), &status);
    std::string what = std::to_string(status.st_mode) + " " + std::to_string(status.st_rdev);
    if (S_ISREG(status.st_mode)) what += " " + platform::readBytes(path);
    if (S_ISLNK(status.st_mode)) what += " -> " + fs::read_symlink(path).string();
    entries[path] = what;
  }
  return entries;
}

std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::string text;
  for (const auto& [path, what] : before) {
    const auto found = after.find(path);
    if (found == after.end())
      text += path + " is gone; ";
    else if (found->second != what)
      text += path + " has changed; ";
  }
  for (const auto& [path, what] : after)
    if (!before.count(path)) text += path + " is new; ";
  return text;
}

// One case's action in its child process: the window, where the action has one, and the
// error messages the player was shown.
class Session {
 public:
  void openWindow(bool logging = false) {
    platform::forms::testing::testApplication();
    form_ = std::make_unique<window::TForm1>(digits_, platform::defaultFileSystem());
    form_->CheckBox1->setChecked(logging);
    platform::forms::testing::MessageBoxCloser closer;
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) reports.push_back("no window");
    platform::forms::testing::processEventsFor(50);
    note(closer);
  }
  // Stake 10, digit 5 from the generator's state 0: ten misses.
  void playGame() {
    platform::forms::testing::MessageBoxCloser closer;
    QTest::keyClicks(form_->Edit1, "5");
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
    note(closer);
  }
  void clickExport() {
    platform::forms::testing::MessageBoxCloser closer;
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    note(closer);
  }
  // What the chart program does with the log, and with the picture's file.
  void drawChart() {
    try {
      chart::readChartData(platform::defaultFileSystem(), "Success", 1200);
    } catch (const platform::InOutError& error) {
      reports.push_back(chart::readFailureText(error));
    }
  }
  void saveChart() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
      chart::savePng(platform::defaultFileSystem(), image, "chart.png");
    } catch (const platform::InOutError& error) {
      reports.push_back(error.what());
    }
  }

  std::vector<std::string> reports;

 private:
  void note(const platform::forms::testing::MessageBoxCloser& closer) {
    reports.insert(reports.end(), closer.texts().begin(), closer.texts().end());
  }

  game::DigitSource digits_{.seed = 0};
  std::unique_ptr<window::TForm1> form_;
};

// A file of the game and an action that uses it: what comes before the file is put in its
// place, and the action.
struct Use {
  const char* name;
  const char* file;
  void (*prepare)(Session&);
  void (*act)(Session&);
};

const Use Uses[] = {
    {"AllSuccessFirstStart", "AllSuccess", [](Session&) {}, [](Session& s) { s.openWindow(); }},
    {"AllSuccessGame", "AllSuccess", [](Session& s) { s.openWindow(); },
     [](Session& s) { s.playGame(); }},
    {"SuccessLoggedGame", "Success", [](Session& s) { s.openWindow(true); },
     [](Session& s) { s.playGame(); }},
    {"SuccessExport", "Success",
     [](Session& s) {
       s.openWindow(true);
       s.playGame();
     },
     [](Session& s) { s.clickExport(); }},
    {"ZorbentExport", "Zorbent.txt",
     [](Session& s) {
       s.openWindow(true);
       s.playGame();
     },
     [](Session& s) { s.clickExport(); }},
    {"SuccessChart", "Success", [](Session&) {}, [](Session& s) { s.drawChart(); }},
    {"PictureChart", "chart.png",
     [](Session&) {
       platform::writeBytes("Success", records::recordBytes({9, 8, 7}));
     },
     [](Session& s) { s.saveChart(); }},
};

struct SpecialCase {
  Kind kind;
  bool throughLink;
  Use use;

  std::string name() const {
    return std::string(use.name) + "_" + kindName(kind) + (throughLink ? "ThroughALink" : "");
  }
  friend void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name(); }
};

std::vector<SpecialCase> allCases() {
  std::vector<SpecialCase> cases;
  for (const Use& use : Uses)
    for (Kind kind :
         {Kind::CharacterDevice, Kind::Fifo, Kind::Directory, Kind::Socket, Kind::LinkLoop})
      for (bool throughLink : {false, true}) cases.push_back({kind, throughLink, use});
  return cases;
}

// Puts the thing in the file's place, or at the end of a link of the file's name.
bool putInPlace(const SpecialCase& c) {
  fs::remove(c.use.file);
  if (!c.throughLink) return make(c.kind, c.use.file);
  fs::create_directory("elsewhere");
  const std::string target = std::string("elsewhere/") + c.use.file;
  fs::create_symlink(target, c.use.file);
  return make(c.kind, target);
}

// The child's work: the case's action, then what it said and what changed, sent as texts
// ended by a NUL: the changes first (empty when none), then each error message.
int runCase(const SpecialCase& c, int out) {
  Session session;
  c.use.prepare(session);
  if (!putInPlace(c)) return 2;
  const auto before = snapshot();
  c.use.act(session);
  std::string said = differences(before, snapshot()) + '\0';
  for (const std::string& report : session.reports) said += report + '\0';
  return ::write(out, said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1;
}

class SpecialFile : public testing::TestWithParam<SpecialCase> {
 protected:
  platform::ScratchDirectory directory_;
};

TEST_P(SpecialFile, IsReportedAtOnceAndLeftAsItWas) {
  const SpecialCase& c = GetParam();
  if (c.kind == Kind::CharacterDevice && ::geteuid() != 0)
    GTEST_SKIP() << "making a device needs root";
  const platform::ChildOutcome outcome =
      platform::runInChild(Deadline, [&](int out) { return runCase(c, out); });
  ASSERT_TRUE(outcome.finished) << "the action still waited after " << Deadline.count() << " s";
  ASSERT_NE(outcome.status, 2) << "cannot make the " << kindName(c.kind) << " here";
  ASSERT_NE(outcome.status, platform::RaisedStatus) << "the action raised past its report";
  ASSERT_EQ(outcome.status, 0);

  std::vector<std::string> texts;
  for (std::size_t start = 0, end; (end = outcome.said.find('\0', start)) != std::string::npos;
       start = end + 1)
    texts.push_back(outcome.said.substr(start, end - start));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "") << "the directory changed";
  ASSERT_EQ(texts.size(), 2u) << "one error message";
  const std::string& message = texts[1];
  EXPECT_NE(message.find(std::string("«") + c.use.file + "»"), std::string::npos) << message;
  const std::string reason =
      c.kind == Kind::Directory  ? platform::reasonText(platform::FileError::IsDirectory)
      : c.kind == Kind::LinkLoop ? platform::reasonText(platform::FileError::LinkLoop)
                                 : platform::reasonText(platform::FileError::NotRegularFile);
  EXPECT_NE(message.find(": " + reason), std::string::npos) << message;
  std::cout << "[ figures  ] " << c.name() << ": " << message << "\n";
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile, testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
