#include "window/testing/file_call_trace.h"

#include <algorithm>

namespace window::testing {

namespace {

using Step = FileCallTrace::Step;

// Notes each call of an open file, then forwards it.
class TracedFile : public platform::ForwardingFile {
 public:
  TracedFile(FileCallTrace& trace, std::unique_ptr<platform::File> base)
      : ForwardingFile(std::move(base)), trace_(trace) {}

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    trace_.note(Step::Read, name());
    return ForwardingFile::readAt(offset, buffer);
  }
  void append(std::span<const char> bytes) override {
    trace_.note(Step::Append, name());
    ForwardingFile::append(bytes);
  }
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    trace_.note(Step::Append, name());
    ForwardingFile::writeAt(offset, bytes);
  }
  std::uint64_t size() override {
    trace_.note(Step::Size, name());
    return ForwardingFile::size();
  }
  void truncate(std::uint64_t size) override {
    trace_.note(Step::Truncate, name());
    ForwardingFile::truncate(size);
  }
  void sync() override {
    trace_.note(Step::Sync, name());
    ForwardingFile::sync();
  }
  void close() override {
    trace_.note(Step::Close, name());
    ForwardingFile::close();
  }

 private:
  FileCallTrace& trace_;
};

}  // namespace

std::size_t FileCallTrace::find(Step step, int call) const {
  int seen = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].step == step && ++seen == call) return i;
  }
  return NotFound;
}

std::size_t FileCallTrace::findLast(Step step, const std::string& file) const {
  for (std::size_t i = calls_.size(); i-- > 0;) {
    if (calls_[i].step == step && calls_[i].file == file) return i;
  }
  return NotFound;
}

int FileCallTrace::count(Step step) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [step](const Call& c) { return c.step == step; }));
}

std::unique_ptr<platform::File> FileCallTrace::openExisting(const std::string& name) {
  note(Step::OpenExisting, name);
  return std::make_unique<TracedFile>(*this, base().openExisting(name));
}

std::unique_ptr<platform::File> FileCallTrace::create(const std::string& name) {
  note(Step::Create, name);
  return std::make_unique<TracedFile>(*this, base().create(name));
}

platform::TemporaryFile FileCallTrace::createTemporaryBeside(const std::string& target) {
  note(Step::CreateTemporary, target);
  platform::TemporaryFile made = base().createTemporaryBeside(target);
  made.file = std::make_unique<TracedFile>(*this, std::move(made.file));
  return made;
}

void FileCallTrace::checkReplaceable(const std::string& name) {
  note(Step::CheckReplaceable, name);
  base().checkReplaceable(name);
}

void FileCallTrace::rename(const std::string& from, const std::string& to) {
  note(Step::Rename, to);
  base().rename(from, to);
}

void FileCallTrace::remove(const std::string& name) {
  note(Step::Remove, name);
  base().remove(name);
}

void FileCallTrace::syncDirectoryOf(const std::string& name) noexcept {
  note(Step::SyncDirectory, name);
  base().syncDirectoryOf(name);
}

}  // namespace window::testing
