/*
 * Records file calls in order. The file system's own steps arrive through beforeStep. Each opened
 * file is wrapped in a TracedFile that notes its calls under its name into the same trace. The
 * lookups scan the noted calls from the front or the back.
 */
#include "window/testing/file_call_trace.h"

#include <algorithm>

namespace window::testing {

namespace {

using Step = FileCallTrace::Step;

// Notes each call of an open file, then forwards it.
class TracedFile : public platform::StepHookFile {
 public:
  TracedFile(FileCallTrace& trace, std::unique_ptr<platform::File> base)
      : StepHookFile(std::move(base)), trace_(trace) {}

 private:
  void beforeStep(Step step) override { trace_.note(step, name()); }

  FileCallTrace& trace_;
};

}  // namespace

// Counts matching calls from 1: find(Read, 2) is the position of the second Read, whatever other
// steps lie between.
std::size_t FileCallTrace::find(Step step, int call) const {
  int seen = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].step == step && ++seen == call) return i;
  }
  return NotFound;
}

std::size_t FileCallTrace::findLast(Step step, const std::string& file) const {
  // Scans backwards, so the first match found is the last call.
  for (std::size_t i = calls_.size(); i-- > 0;) {
    if (calls_[i].step == step && calls_[i].file == file) return i;
  }
  return NotFound;
}

int FileCallTrace::count(Step step) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [step](const Call& c) { return c.step == step; }));
}

std::unique_ptr<platform::File> FileCallTrace::wrap(std::unique_ptr<platform::File> file) {
  return std::make_unique<TracedFile>(*this, std::move(file));
}

void FileCallTrace::syncDirectoryOf(const std::string& name) noexcept {
  // The step is noted before it is forwarded, as with the other steps.
  note(Step::SyncDirectory, name);
  base().syncDirectoryOf(name);
}

}  // namespace window::testing
