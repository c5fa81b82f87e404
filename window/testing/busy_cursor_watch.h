// For tests: a file system that notes, at each call that opens, makes, renames or removes a
// file, whether the busy cursor showed then, so that a test sees the cursor during the work
// that the call is part of. Window thread only: the calls on open files, which may come from
// a thread that writes behind, are not watched.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/testing/form_driver.h"
#include "platform/testing/step_hook_file_system.h"

namespace window::testing {

class BusyCursorWatch : public platform::StepHookFileSystem {
 public:
  struct Call {
    std::string file;
    bool busy;
  };

  // base must outlive the watch and the files opened through it.
  explicit BusyCursorWatch(platform::FileSystem& base) : StepHookFileSystem(base) {}

  const std::vector<Call>& calls() const { return calls_; }

  // Whether there was a call on file from call number `from` (from 0) on, and the busy
  // cursor showed at each.
  bool busyAtEveryCall(const std::string& file, std::size_t from = 0) const {
    bool any = false;
    for (std::size_t i = from; i < calls_.size(); ++i) {
      if (calls_[i].file != file) continue;
      if (!calls_[i].busy) return false;
      any = true;
    }
    return any;
  }

  // Whether the busy cursor shows now.
  static bool busy() { return platform::forms::testing::busyCursorShown(); }

 private:
  void beforeStep(Step, const std::string& file) override { calls_.push_back({file, busy()}); }
  std::unique_ptr<platform::File> wrap(std::unique_ptr<platform::File> file) override {
    return file;
  }

  std::vector<Call> calls_;
};

}  // namespace window::testing
