/*
 * Drives the fault matrix. runMatrix runs an action once with no fault and keeps that run's
 * file-call trace. It then reruns the action once for each call of each step some fault kind
 * covers, failing exactly that call. Every run starts from an emptied scratch directory and a
 * reset fault-injecting file system. Each run also captures the window and files before and after,
 * and collects the error reports shown. After each run the driver checks for temporary files, open
 * files and torn records. It then lets the action judge the result and plays one more game
 * unfaulted to show the window still works. Case counts are printed per matrix and summed for the
 * whole program.
 */
#include "window/testing/fault_matrix.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "game/plain_game.h"
#include "game/play_game.h"
#include "game/testing/recording_sink.h"
#include "game/texts.h"
#include "platform/errors.h"
#include "platform/forms/testing/error_report_closer.h"
#include "platform/forms/testing/form_driver.h"
#include "platform/testing/same_contents.h"

namespace window::testing {

namespace {

namespace driver = platform::forms::testing;
using platform::forms::testing::ErrorReportCloser;

// The game that shows the window still works after each case: stake 10, digit 5, from a
// generator state that gives a short game (130 moves).
constexpr std::uint32_t NextGameSeed = 2;

// The figures of every matrix the program ran, printed at its end.
struct Figures : ::testing::Environment {
  // Added to by every runMatrix of the program; TearDown prints them only when at least one matrix
  // ran.
  int tried = 0;
  int passed = 0;
  void TearDown() override {
    if (tried == 0) return;
    std::cout << "[ figures  ] fault matrix: " << tried << " cases tried, " << passed
              << " cases passed\n";
  }
};
// Registered during static initialisation. gtest owns the environment, and the pointer stays for
// runMatrix to add its counts.
Figures* const figures = static_cast<Figures*>(::testing::AddGlobalTestEnvironment(new Figures));

// The count of result parts the running test has recorded. runMatrix compares it before and after
// a case to tell whether that case added a failure.
int failuresSoFar() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// The files this process holds open in the directory, by their paths.
std::vector<std::string> openFilesIn(const std::filesystem::path& directory) {
  // The path is made canonical so it matches the resolved targets of /proc/self/fd. The trailing
  // slash keeps a sibling directory sharing the prefix from matching.
  const std::string prefix = std::filesystem::canonical(directory).string() + "/";
  std::vector<std::string> open;
  // Errors are ignored. A link that vanishes mid-scan yields an empty target, which never matches
  // the prefix.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
    if (startsWith(target, prefix)) open.push_back(target);
  }
  return open;
}

// "Read 3, Close 2", the calls of each step that the trace holds.
std::string callCounts(const FileCallTrace& trace) {
  std::string text;
  // Steps are walked by index, so the text follows the enum's order and leaves out steps with no
  // calls.
  for (std::size_t i = 0; i < platform::FaultInjectingFileSystem::StepCount; ++i) {
    const auto step = static_cast<Step>(i);
    if (const int count = trace.count(step))
      text += std::string(" ") + platform::stepName(step) + " " + std::to_string(count);
  }
  return text;
}

}  // namespace

const std::vector<FaultKind>& faultKinds() {
  // The order here sets the order of cases. Several kinds hit the same step with different
  // outcomes (Read twice, Append four times), and the last field is passBytes.
  static const std::vector<FaultKind> kinds{
      {"open", Step::OpenExisting, platform::FileError::AccessDenied, false, 0},
      {"create", Step::Create, platform::FileError::AccessDenied, false, 0},
      {"create", Step::CreateTemporary, platform::FileError::NoRoom, false, 0},
      {"create", Step::CheckReplaceable, platform::FileError::ReadOnlyFileSystem, false, 0},
      {"read", Step::Read, platform::FileError::DeviceError, false, 0},
      {"short read", Step::Read, std::nullopt, false, 1},
      {"write", Step::Append, platform::FileError::DeviceError, false, 0},
      // Two bytes get through, which tears a record in two, and the disk stays full.
      {"full disk", Step::Append, platform::FileError::NoRoom, true, 2},
      {"sync", Step::Sync, platform::FileError::DeviceError, false, 0},
      {"rename", Step::Rename, platform::FileError::AccessDenied, false, 0},
      // A directory sync that fails is never reported (the rename has happened): it is left
      // out, and nothing the player sees may change.
      {"directory sync", Step::SyncDirectory, std::nullopt, false, 0},
      {"close", Step::Close, platform::FileError::DeviceError, false, 0},
      {"identify", Step::Identify, platform::FileError::DeviceError, false, 0},
      // Another window holds the lock for longer than an action waits.
      {"lock", Step::Lock, platform::FileError::LockedElsewhere, false, 0},
      // A file-size limit: two bytes get through, and the file may grow no more.
      {"file-size limit", Step::Append, platform::FileError::FileTooLarge, true, 2},
      {"no memory", Step::Append, platform::FileError::OutOfMemory, false, 0},
  };
  return kinds;
}

// An absent file and an empty one both give "" here; only has tells them apart.
std::string Scene::bytes(const std::string& name) const {
  const auto found = files.find(name);
  return found == files.end() ? std::string() : found->second;
}

FaultMatrixTest::FaultMatrixTest() {
  driver::startWindowSystem();
}

FaultMatrixTest::~FaultMatrixTest() = default;

void FaultMatrixTest::runMatrix(const std::string& name, const Action& action) {
  Attempt clean;
  // The run without a fault, whose trace defines every case below.
  runOnce(action, nullptr, clean);
  // Copied because runOnce clears trace_ before every later run. Each FaultCase's position and
  // file refer to this copy.
  cleanTrace_ = trace_;
  {
    SCOPED_TRACE(name + ": the run without faults");
    expectNoReport(clean);
    checkLeftovers(clean.after);
    action.checkClean(clean);
    checkNextGamePlays();
    // Each step the clean run called must have some fault kind. Otherwise that call would never be
    // made to fail.
    for (const FileCallTrace::Call& call : cleanTrace_.calls()) {
      bool covered = false;
      for (const FaultKind& kind : faultKinds()) covered = covered || kind.step == call.step;
      EXPECT_TRUE(covered) << "no fault for " << platform::stepName(call.step);
    }
  }

  int tried = 0;
  int passed = 0;
  for (const FaultKind& kind : faultKinds()) {
    // Call numbers count from 1, as the injecting file system counts them. For example, three
    // Append calls in the clean run make full disk be tried at calls 1, 2 and 3.
    for (int call = 1; call <= cleanTrace_.count(kind.step); ++call) {
      const std::size_t position = cleanTrace_.find(kind.step, call);
      // The file comes from the clean trace: what the failing call touched when nothing failed.
      const FaultCase fault{kind, call, position, cleanTrace_.calls()[position].file};
      SCOPED_TRACE(name + ": " + kind.name + " at " + platform::stepName(kind.step) + " call " +
                   std::to_string(call) + " (" + fault.file + ")");
      const int failuresBefore = failuresSoFar();
      const platform::FaultInjectingFileSystem::Fault injected{.step = kind.step,
                                                               .call = call,
                                                               .reason = kind.reason,
                                                               .lasting = kind.lasting,
                                                               .passBytes = kind.passBytes};
      Attempt run;
      runOnce(action, &injected, run);
      checkLeftovers(run.after);
      action.check(fault, clean, run);
      checkNextGamePlays();
      ++tried;
      // A case counts as passed only when neither the run, the action's check nor the next game
      // added a failure.
      if (failuresSoFar() == failuresBefore) ++passed;
    }
  }
  figures->tried += tried;
  figures->passed += passed;
  std::cout << "[ figures  ] " << name << ": " << tried << " cases tried, " << passed
            << " cases passed; file calls:" << callCounts(cleanTrace_) << "\n";
}

void FaultMatrixTest::openWindow() {
  // The form works through the fault-injecting file system, so injected faults reach the window's
  // own file calls.
  form_ = std::make_unique<TForm1>(digits_, files_);
  ASSERT_TRUE(driver::show(*form_));
}

void FaultMatrixTest::type(const std::string& keys) {
  driver::type(*form_->Edit1, keys);
}

void FaultMatrixTest::pressEnter() {
  driver::press(*form_->Edit1, driver::Key::Enter);
}

void FaultMatrixTest::setUpGame(int stakeItem, std::uint32_t seed, char digit) {
  while (!form_->Edit1->text().empty()) driver::press(*form_->Edit1, driver::Key::Backspace);
  form_->RadioGroup1->setItemIndex(stakeItem);
  digits_.seed = seed;
  type(std::string(1, digit));
}

void FaultMatrixTest::clickExport() {
  driver::click(*form_->Button1);
}

void FaultMatrixTest::reactivateWindow() {
  ASSERT_TRUE(driver::activateAgain(*form_));
}

void expectReportNaming(const Attempt& run, const std::string& file) {
  ASSERT_EQ(run.reports.size(), 1u) << "one error report";
  EXPECT_NE(run.reports[0].find("«" + file + "»"), std::string::npos) << run.reports[0];
}

void expectReportOf(const FaultCase& fault, const Attempt& run, const std::string& file) {
  // A report of running out of memory is checked for its own text, not for the file's name.
  if (fault.kind.reason != platform::FileError::OutOfMemory) return expectReportNaming(run, file);
  ASSERT_EQ(run.reports.size(), 1u) << "one error report";
  EXPECT_NE(run.reports[0].find("недостаточно памяти"), std::string::npos) << run.reports[0];
}

void expectNoReport(const Attempt& run) {
  EXPECT_TRUE(run.reports.empty())
      << run.reports.size()
      << " reports, the first: " << (run.reports.empty() ? "" : run.reports[0]);
}

void expectControls(const Scene& got, const Scene& want) {
  EXPECT_EQ(got.label2, want.label2);
  EXPECT_EQ(got.label3, want.label3);
  EXPECT_EQ(got.label5, want.label5);
  EXPECT_EQ(got.field, want.field);
  EXPECT_EQ(got.buttonEnabled, want.buttonEnabled);
  EXPECT_EQ(got.total, want.total) << "the in-memory total";
}

// Without a window the control fields keep their defaults; the seed and files are still captured.
Scene FaultMatrixTest::scene() const {
  Scene scene;
  if (form_) {
    scene.label2 = form_->Label2->caption();
    scene.label3 = form_->Label3->caption();
    scene.label5 = form_->Label5->caption();
    scene.field = form_->Edit1->text();
    scene.buttonEnabled = form_->Button1->enabled();
    scene.total = form_->runningTotal();
  }
  scene.seed = digits_.seed;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
    const std::string name = entry.path().filename().string();
    // Entries that are not regular files are kept with empty bytes, so they still count as
    // present.
    scene.files[name] = entry.is_regular_file() ? platform::readBytes(entry.path().string()) : "";
  }
  return scene;
}

void FaultMatrixTest::startCase() {
  // The window goes first, before the file system is reset and the directory emptied under it.
  form_.reset();
  files_.reset();
  for (const auto& entry : std::filesystem::directory_iterator(directory_.path()))
    std::filesystem::remove_all(entry.path());
  trace_.clear();
}

void FaultMatrixTest::runOnce(const Action& action,
                              const platform::FaultInjectingFileSystem::Fault* fault,
                              Attempt& run) {
  startCase();
  action.prepare();
  // Resetting again after prepare means the trace and the fault's call numbers count only the
  // calls of act, matching the clean run's numbering.
  files_.reset();
  trace_.clear();
  run.before = scene();
  // The fault is armed only after the before-scene is taken, so reading that scene cannot trip it.
  if (fault) files_.inject(*fault);
  {
    // The closer dismisses and collects each error report shown during act. The block ends it
    // before the after-scene is read.
    ErrorReportCloser closer;
    action.act();
    run.reports = closer.texts();
  }
  // Faults off again, so the checks and the next game that follow run unhindered.
  files_.reset();
  run.after = scene();
}

void FaultMatrixTest::checkLeftovers(const Scene& scene) const {
  // Any name holding ".tmp" anywhere counts as a left temporary file.
  for (const auto& [name, bytes] : scene.files)
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file is left: " << name;
  // The total file, when present, must be exactly one record, and the move log a whole number of
  // records. For example, a two-byte partial append must not remain.
  if (scene.has("AllSuccess")) {
    EXPECT_EQ(scene.bytes("AllSuccess").size(), 4u);
  }
  if (scene.has("Success")) {
    EXPECT_EQ(scene.bytes("Success").size() % 4, 0u);
  }
  // No descriptor of this process may still point into the directory once the action has ended.
  EXPECT_EQ(openFilesIn(directory_.path()), std::vector<std::string>{})
      << "files left open after the action";
}

void FaultMatrixTest::checkNextGamePlays() {
  SCOPED_TRACE("the next game, with the faults removed");
  files_.reset();
  ASSERT_TRUE(form_) << "no window";
  setUpGame(0, NextGameSeed, '5');
  const Scene before = scene();
  // The expected total is the file's record (0 when the file is absent), plus the stake of 10,
  // minus the coins won. For example, 100 + 10 - 30 gives 80.
  const std::int64_t fileTotal =
      before.has("AllSuccess") ? recordAt(before.bytes("AllSuccess"), 0) : 0;
  // A separate generator with the same state, so working out the reference game does not advance
  // digits_, which the window's game uses.
  game::DigitSource copy{.seed = NextGameSeed};
  const game::GameOutcome outcome = game::playGame(copy, 10, 5, false, nullptr);
  // Summed in 64 bits, then narrowed to the 32 bits a record holds.
  const auto expected = static_cast<std::int32_t>(fileTotal + 10 - outcome.coins);

  ErrorReportCloser closer;
  pressEnter();
  Attempt attempt;
  attempt.reports = closer.texts();
  expectNoReport(attempt);
  const Scene after = scene();
  EXPECT_EQ(after.bytes("AllSuccess"), recordsText({expected}));
  EXPECT_EQ(after.label5, game::composeTotalText(expected));
  EXPECT_EQ(after.label2, game::composeOutcomeText(outcome));
  EXPECT_EQ(after.field, "");
  // Export is enabled exactly when logging is on. The move log then holds one four-byte record per
  // move.
  const bool logging = form_->CheckBox1->checked();
  EXPECT_EQ(after.buttonEnabled, logging);
  if (logging) {
    EXPECT_EQ(after.bytes("Success").size(), 4u * static_cast<unsigned>(outcome.moves));
  }
  checkLeftovers(after);
}

void expectSameFiles(const Scene& got, const Scene& want) {
  // Checked both ways: each wanted file must be there and alike, and no file may be new.
  for (const auto& [name, bytes] : want.files) {
    EXPECT_TRUE(got.has(name)) << name << " is missing";
    if (got.has(name)) {
      EXPECT_TRUE(platform::testing::sameBytes(got.bytes(name), bytes)) << name;
    }
  }
  for (const auto& [name, bytes] : got.files) EXPECT_TRUE(want.has(name)) << name << " is new";
}

void expectSameAsClean(const Attempt& clean, const Attempt& run) {
  expectNoReport(run);
  expectControls(run.after, clean.after);
  expectSameFiles(run.after, clean.after);
}

ExpectedGame expectedGame(const PlannedGame& planned) {
  // The reference game uses the plain loop with logging on. The sink's values give the expected
  // move log, and the stake comes from StakeTable by item.
  game::DigitSource copy{.seed = planned.seed};
  game::testkit::RecordingSink collector;
  const game::GameOutcome outcome =
      game::playGamePlain(copy, game::StakeTable[planned.stakeItem],
                          static_cast<std::uint8_t>(planned.digit - '0'), true, &collector);
  return {outcome, recordsText(collector.values)};
}

std::string recordsText(const std::vector<std::int32_t>& values) {
  std::string bytes;
  for (std::int32_t value : values) {
    auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 0x01020304 gives 04 03 02 01.
    for (int i = 0; i < 4; ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xff);
  }
  return bytes;
}

std::int32_t recordAt(const std::string& bytes, std::size_t index) {
  std::uint32_t bits = 0;
  // Reads the four bytes from the highest down, so the first byte ends lowest. at throws when the
  // record lies past the end.
  for (std::size_t i = 4; i-- > 0;)
    bits = bits << 8 | static_cast<unsigned char>(bytes.at(4 * index + i));
  return static_cast<std::int32_t>(bits);  // modulo 2^32
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix compares unequal rather than throwing, since the start position
  // is 0.
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace window::testing
