/*
 * A test file system that fails chosen calls. Calls are counted per step, and a Fault naming a
 * step and a call number, or every call from that number on when lasting, makes that call raise
 * its reason naming the file. Files it hands out are wrapped to share the counters; their reads
 * and writes may also be cut to passBytes or delayed.
 */
#include "platform/testing/fault_injecting_file_system.h"

#include <algorithm>
#include <new>
#include <thread>

#include "platform/errors.h"

namespace platform {

namespace {

using Step = FaultInjectingFileSystem::Step;

// Sync and SyncDirectory both report Flush; Identify reports Open, and CheckReplaceable reports
// Create.
FileOperation operationOf(Step step) {
  switch (step) {
    case Step::OpenExisting:
    case Step::Identify:
      return FileOperation::Open;
    case Step::Lock:
      return FileOperation::Lock;
    case Step::Create:
    case Step::CreateTemporary:
    case Step::CheckReplaceable:
      return FileOperation::Create;
    case Step::Rename:
      return FileOperation::Rename;
    case Step::Remove:
      return FileOperation::Remove;
    case Step::SyncDirectory:
      return FileOperation::Flush;
    case Step::Read:
    case Step::Size:
      return FileOperation::Read;
    case Step::Append:
    case Step::Truncate:
      return FileOperation::Write;
    case Step::Sync:
      return FileOperation::Flush;
    case Step::Close:
      return FileOperation::Close;
  }
  return FileOperation::Write;
}

// The fault's error, raised as the call of step on file would raise it.
[[noreturn]] void raiseFault(const FaultInjectingFileSystem::Fault& fault, const std::string& file,
                             Step step) {
  // OutOfMemory raises bad_alloc, as a failed allocation would; a fault with no reason raises
  // Other.
  if (fault.reason == FileError::OutOfMemory) throw std::bad_alloc();
  throw InOutError(file, operationOf(step), fault.reason.value_or(FileError::Other));
}

// Forwards to the real file, failing the calls its file system chooses. Reads, writes and
// closes fail in ways of their own; the other calls fail whole.
class FaultInjectingFile : public StepHookFile {
 public:
  FaultInjectingFile(FaultInjectingFileSystem& faults, std::unique_ptr<File> base)
      : StepHookFile(std::move(base)), faults_(faults) {}

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    // A fault without a reason shortens the read: with passBytes 3, a 4096-byte read returns at
    // most 3 bytes.
    if (const auto* fault = faults_.countCall(Step::Read)) {
      if (fault->reason) raise(*fault);
      buffer = buffer.first(std::min(buffer.size(), fault->passBytes));
    }
    return ForwardingFile::readAt(offset, buffer);
  }

  void append(std::span<const char> bytes) override {
    if (const auto* fault = faults_.countCall(Step::Append)) {
      // A failing append writes its first passBytes before raising: 10 bytes with passBytes 4
      // leave 4 in the file.
      std::this_thread::sleep_for(fault->delay);
      if (!fault->reason) return ForwardingFile::append(bytes);
      ForwardingFile::append(bytes.first(std::min(bytes.size(), fault->passBytes)));
      raise(*fault);
    }
    ForwardingFile::append(bytes);
  }

  // A write in place counts as an Append: the same step of writing, cut short the same way.
  // A full disk refuses only the bytes that need room: those over the file's own pass.
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    if (const auto* fault = faults_.countCall(Step::Append)) {
      // Space faults spare writes that end within the current size: on a 100-byte file, 60 bytes
      // at 0 pass, while 20 bytes at 90 fail after writing passBytes.
      const bool needsNoRoom =
          (fault->reason == FileError::NoRoom || fault->reason == FileError::QuotaExceeded ||
           fault->reason == FileError::FileTooLarge) &&
          offset + bytes.size() <= ForwardingFile::size();
      if (!fault->reason || needsNoRoom) return ForwardingFile::writeAt(offset, bytes);
      ForwardingFile::writeAt(offset, bytes.first(std::min(bytes.size(), fault->passBytes)));
      raise(*fault);
    }
    ForwardingFile::writeAt(offset, bytes);
  }

  void close() override {
    const auto* fault = faults_.countCall(Step::Close);
    // The file is closed before raising, so a failing close still closes the file.
    ForwardingFile::close();
    if (fault) raise(*fault);
  }

 private:
  void beforeStep(Step step) override { faults_.failIfChosen(step, name()); }

  [[noreturn]] void raise(const FaultInjectingFileSystem::Fault& fault) const {
    raiseFault(fault, name(), fault.step);
  }

  FaultInjectingFileSystem& faults_;
};

}  // namespace

void FaultInjectingFileSystem::reset() {
  faults_.clear();
  std::lock_guard lock(mutex_);
  // Call numbers restart at 1.
  calls_.fill(0);
}

// Calls are numbered from 1 under the mutex; the first fault in the list that matches wins.
const FaultInjectingFileSystem::Fault* FaultInjectingFileSystem::countCall(Step step) {
  const int call = [&] {
    std::lock_guard lock(mutex_);
    return ++calls_[static_cast<std::size_t>(step)];
  }();
  for (const Fault& fault : faults_) {
    if (fault.step == step && (fault.call == call || (fault.lasting && call > fault.call)))
      return &fault;
  }
  return nullptr;
}

void FaultInjectingFileSystem::failIfChosen(Step step, const std::string& file) {
  if (const Fault* fault = countCall(step)) raiseFault(*fault, file, step);
}

// Files share this system's counters, so call numbers count across files.
std::unique_ptr<File> FaultInjectingFileSystem::wrap(std::unique_ptr<File> file) {
  return std::make_unique<FaultInjectingFile>(*this, std::move(file));
}

void FaultInjectingFileSystem::syncDirectoryOf(const std::string& name) noexcept {
  // The sync cannot raise, so a chosen fault just skips it.
  if (!countCall(Step::SyncDirectory)) base().syncDirectoryOf(name);
}

const char* stepName(FaultInjectingFileSystem::Step step) {
  static constexpr std::array<const char*, FaultInjectingFileSystem::StepCount> names{
      "OpenExisting",
      "Create",
      "CreateTemporary",
      "CheckReplaceable",
      "Rename",
      "Remove",
      "SyncDirectory",
      "Identify",
      "Lock",
      "Read",
      "Append",
      "Size",
      "Truncate",
      "Sync",
      "Close"};
  // Indexed by the step's value, so the names must follow Step's order.
  return names[static_cast<std::size_t>(step)];
}

}  // namespace platform
