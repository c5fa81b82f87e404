// For tests: a FileSystem that forwards every call to another one, except the calls a test has
// chosen to fail: "the 3rd append fails with NoRoom, and so does every later one". It counts the
// calls of each step across all the files it opened, so that a test can first run an action
// to learn its steps and then fail each of them in turn. Different files of it
// may be used from different threads at once (one written behind while another is read);
// inject() and reset() only while no file call is under way.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/testing/step_hook_file_system.h"

namespace platform {

class FaultInjectingFileSystem : public StepHookFileSystem {
 public:
  // The calls that can be made to fail.
  using Step = FileStep;
  static constexpr std::size_t StepCount = FileStepCount;

  // Fails call number `call` (from 1, counted since construction or reset()) of step with
  // InOutError(file, the step's operation, reason). With lasting, every later call of the
  // step fails too (a disk that stays full). passBytes is how much still gets through: for
  // Append, that many leading bytes are written before the error (a write cut short); for
  // Read with no reason, the read succeeds but returns at most passBytes bytes (a short
  // read, no error); a write in place with NoRoom or QuotaExceeded over the file's own bytes
  // passes, as on a full disk. A failing Close still releases the file. An Append hit waits
  // for delay first (a slow disk); with no reason it then writes everything and succeeds.
  // A SyncDirectory hit never raises, since the call never does: the directory is left
  // unsynced, as where the system cannot sync it. With the reason OutOfMemory the call raises
  // std::bad_alloc instead, as where memory ran out inside it. A write in place past the
  // file-size limit (FileTooLarge) over the file's own bytes passes too.
  struct Fault {
    Step step;
    int call = 1;
    std::optional<FileError> reason = FileError::DeviceError;
    bool lasting = false;
    std::size_t passBytes = 0;
    std::chrono::milliseconds delay{0};
  };

  explicit FaultInjectingFileSystem(FileSystem& base) : StepHookFileSystem(base) {}

  void inject(const Fault& fault) { faults_.push_back(fault); }
  // Forgets the faults and the counts.
  void reset();
  // How many calls of step were made so far.
  int calls(Step step) const {
    std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(step)];
  }

  // Counted; a chosen call is left out (the real one cannot fail either).
  void syncDirectoryOf(const std::string& name) noexcept override;

  // Counts a call of step and returns the fault that hits it, if any. Used by its files.
  const Fault* countCall(Step step);
  // Counts a call of step and raises the fault that hits it, if any, naming file.
  void failIfChosen(Step step, const std::string& file);

 private:
  std::vector<Fault> faults_;
  mutable std::mutex mutex_;  // guards calls_
  std::array<int, StepCount> calls_{};

  void beforeStep(Step step, const std::string& file) override { failIfChosen(step, file); }
  std::unique_ptr<File> wrap(std::unique_ptr<File> file) override;
};

// The name of a step, for test messages.
const char* stepName(FaultInjectingFileSystem::Step step);

}  // namespace platform
