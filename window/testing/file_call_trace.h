// For tests: a FileSystem that forwards every call to another one and notes, in order,
// which step was called on which file. Placed under a FaultInjectingFileSystem it tells
// what each counted call touched, so that a test knows which part of an action a failing
// call hits ("the 2nd Close is the one of the move log"). Different files of it may be used
// from different threads at once (one written behind while another is read); the rest only
// while no file call is under way.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/step_hook_file_system.h"

namespace window::testing {

class FileCallTrace : public platform::StepHookFileSystem {
 public:
  struct Call {
    Step step;
    std::string file;  // as the caller named it; a temporary file by its own name
  };
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  // base must outlive the trace and the files opened through it.
  explicit FileCallTrace(platform::FileSystem& base) : StepHookFileSystem(base) {}
  // A copy keeps the calls so far; copied only while no file call is under way.
  FileCallTrace(const FileCallTrace& other) : StepHookFileSystem(other), calls_(other.calls_) {}
  FileCallTrace& operator=(const FileCallTrace& other) {
    StepHookFileSystem::operator=(other);
    calls_ = other.calls_;
    return *this;
  }

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

  // The position in calls() of call number `call` (from 1) of step, or NotFound: the same
  // numbering as FaultInjectingFileSystem's when every call reached the trace.
  std::size_t find(Step step, int call) const;
  // The position of the last call of step on file, or NotFound.
  std::size_t findLast(Step step, const std::string& file) const;
  // How many calls of step there were.
  int count(Step step) const;

  void note(Step step, const std::string& file) {
    std::lock_guard lock(mutex_);
    calls_.push_back({step, file});
  }

  void syncDirectoryOf(const std::string& name) noexcept override;

 private:
  void beforeStep(Step step, const std::string& file) override { note(step, file); }
  std::unique_ptr<platform::File> wrap(std::unique_ptr<platform::File> file) override;

  std::mutex mutex_;  // guards calls_ while files are in use
  std::vector<Call> calls_;
};

}  // namespace window::testing
