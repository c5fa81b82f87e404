// For the fault matrix of the window: the window on Qt's offscreen platform over a
// fault-injecting file system, in a fresh current directory, and a driver that runs one
// action cleanly to learn its file calls, then once more for every call of every step with
// that call failing. After each run the driver checks what holds whatever failed (no
// temporary file left, no file left open, "AllSuccess" whole or absent, the move log made
// of whole records) and that, with the faults removed, the next game plays; the action's
// own check says what the failure rules expect of the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/digit_source.h"
#include "game/rules.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/scratch_directory.h"
#include "window/form1.h"
#include "window/testing/file_call_trace.h"

namespace window::testing {

using Step = platform::FaultInjectingFileSystem::Step;

// One way for a file step to fail.
struct FaultKind {
  const char* name;  // "full disk"
  Step step;
  std::optional<platform::FileError> reason;  // none: a read returns at most passBytes bytes
  bool lasting;                               // every later call of the step fails too
  std::size_t passBytes;
};

// open, create, read, short read, write, full disk, sync, rename, directory sync, close,
// identify, lock, a file-size limit and no memory, with the steps of the file layer they
// stand for.
const std::vector<FaultKind>& faultKinds();

// The window's state and the directory's files at one moment.
struct Scene {
  std::string label2, label3, label5, field;
  bool buttonEnabled = false;
  std::int32_t total = 0;                    // the window's in-memory total
  std::uint32_t seed = 0;                    // the generator's state
  std::map<std::string, std::string> files;  // every file of the directory, by name

  bool has(const std::string& name) const { return files.count(name) != 0; }
  // The bytes of the file, or "" when it is absent.
  std::string bytes(const std::string& name) const;
};

// One failing call: the kind of fault, the call number of its step, and what that call
// touched in the clean run.
struct FaultCase {
  FaultKind kind;
  int call = 0;
  std::size_t position = 0;  // in the clean run's trace
  std::string file;          // the file of the call, a temporary one by its own name
};

// What one run of an action gives its check.
struct Attempt {
  Scene before;  // after the scene was set, before the action
  Scene after;
  std::vector<std::string> reports;  // the texts of the error reports shown meanwhile
};

class FaultMatrixTest : public ::testing::Test {
 protected:
  struct Action {
    std::function<void()> prepare;  // sets the scene with the faults off; may open the window
    std::function<void()> act;      // what the faults hit
    std::function<void(const Attempt& clean)> checkClean;
    std::function<void(const FaultCase& fault, const Attempt& clean, const Attempt& run)> check;
  };

  FaultMatrixTest();
  ~FaultMatrixTest() override;

  // Runs the matrix of the action and prints its figures.
  void runMatrix(const std::string& name, const Action& action);

  // The window over the fault-injecting file system, shown and activated.
  void openWindow();
  void type(const std::string& keys);
  void pressEnter();
  // Selects the stake item, sets the generator and types the digit, ready for Enter.
  void setUpGame(int stakeItem, std::uint32_t seed, char digit);
  void clickExport();
  // Brings another window to the front and then the game's window again.
  void reactivateWindow();
  TForm1& form() { return *form_; }

  // The clean run's calls, as the trace noted them.
  const FileCallTrace& cleanTrace() const { return cleanTrace_; }

  platform::ScratchDirectory directory_;
  game::DigitSource digits_;

 private:
  Scene scene() const;
  void startCase();
  void runOnce(const Action& action, const platform::FaultInjectingFileSystem::Fault* fault,
               Attempt& run);
  void checkLeftovers(const Scene& scene) const;
  void checkNextGamePlays();

  FileCallTrace trace_{platform::defaultFileSystem()};
  platform::FaultInjectingFileSystem files_{trace_};
  FileCallTrace cleanTrace_{platform::defaultFileSystem()};
  std::unique_ptr<TForm1> form_;  // after the file systems: it goes first
};

// Exactly one error report, naming the file in quotes (so a temporary file does not count
// for the file it stands in for), or none.
void expectReportNaming(const Attempt& run, const std::string& file);
void expectNoReport(const Attempt& run);
// Exactly one error report: the one of running out of memory where the fault is that, else
// one naming the file.
void expectReportOf(const FaultCase& fault, const Attempt& run, const std::string& file);
// The window's controls and in-memory total as in want; the files are compared apart.
void expectControls(const Scene& got, const Scene& want);

// The files alike, naming the ones that differ and where, rather than printing their bytes.
void expectSameFiles(const Scene& got, const Scene& want);
// No report, and the controls and files as after the clean run.
void expectSameAsClean(const Attempt& clean, const Attempt& run);

// A game as a case plays it.
struct PlannedGame {
  int stakeItem;
  std::uint32_t seed;
  char digit;
  bool logging;
  bool totalFileThere;  // else the total file goes missing between activation and the game
};

// A game's results worked out without the window, with the plain loop.
struct ExpectedGame {
  game::GameOutcome outcome;
  std::string log;  // the bytes of its move log
};
ExpectedGame expectedGame(const PlannedGame& planned);

// The bytes of a record file holding values: four little-endian bytes each.
std::string recordsText(const std::vector<std::int32_t>& values);

// Record index (from 0) of a record file's bytes. REQUIRES: the file holds it.
std::int32_t recordAt(const std::string& bytes, std::size_t index);

// Whether text begins with prefix.
bool startsWith(const std::string& text, const std::string& prefix);

}  // namespace window::testing
