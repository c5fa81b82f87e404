// For tests: the calls of the file layer by kind, and a forwarding file system that runs a
// hook before each call that opens, makes, checks, identifies, renames or removes a file or
// locks its directory, and hands every file it opens to another hook. The fault injector (which
// fails chosen steps) and the call trace (which notes them) are both made of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/testing/forwarding_file_system.h"

namespace platform {

// One per member function of FileSystem and File (a write in place counts as an Append).
enum class FileStep {
  OpenExisting,
  Create,
  CreateTemporary,
  CheckReplaceable,
  Rename,
  Remove,
  SyncDirectory,
  Identify,
  Lock,
  Read,
  Append,
  Size,
  Truncate,
  Sync,
  Close,
};
inline constexpr std::size_t FileStepCount = 15;

// A forwarding file that runs beforeStep(step) ahead of each call; raising stops the call
// before it is made.
class StepHookFile : public ForwardingFile {
 public:
  using Step = FileStep;
  using ForwardingFile::ForwardingFile;

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    beforeStep(Step::Read);
    return ForwardingFile::readAt(offset, buffer);
  }
  void append(std::span<const char> bytes) override {
    beforeStep(Step::Append);
    ForwardingFile::append(bytes);
  }
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    beforeStep(Step::Append);
    ForwardingFile::writeAt(offset, bytes);
  }
  std::uint64_t size() override {
    beforeStep(Step::Size);
    return ForwardingFile::size();
  }
  void truncate(std::uint64_t size) override {
    beforeStep(Step::Truncate);
    ForwardingFile::truncate(size);
  }
  void sync() override {
    beforeStep(Step::Sync);
    ForwardingFile::sync();
  }
  void close() override {
    beforeStep(Step::Close);
    ForwardingFile::close();
  }

 protected:
  virtual void beforeStep(Step step) = 0;
};

class StepHookFileSystem : public ForwardingFileSystem {
 public:
  using Step = FileStep;

  // base must outlive this file system and the files opened through it.
  explicit StepHookFileSystem(FileSystem& base) : ForwardingFileSystem(base) {}

  std::unique_ptr<File> openExisting(const std::string& name) final {
    beforeStep(Step::OpenExisting, name);
    return wrap(base().openExisting(name));
  }
  // Opening for reading is the same step as opening for reading and writing.
  std::unique_ptr<File> openForReading(const std::string& name) final {
    beforeStep(Step::OpenExisting, name);
    return wrap(base().openForReading(name));
  }
  std::unique_ptr<File> create(const std::string& name) final {
    beforeStep(Step::Create, name);
    return wrap(base().create(name));
  }
  TemporaryFile createTemporaryBeside(const std::string& target) final {
    beforeStep(Step::CreateTemporary, target);
    TemporaryFile made = base().createTemporaryBeside(target);
    made.file = wrap(std::move(made.file));
    return made;
  }
  void checkReplaceable(const std::string& name) final {
    beforeStep(Step::CheckReplaceable, name);
    base().checkReplaceable(name);
  }
  std::optional<FileIdentity> identify(const std::string& name) final {
    beforeStep(Step::Identify, name);
    return base().identify(name);
  }
  std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                 std::chrono::milliseconds patience) final {
    beforeStep(Step::Lock, name);
    return base().lockDirectoryOf(name, patience);
  }
  // Named after the file it replaces.
  void rename(const std::string& from, const std::string& to) final {
    beforeStep(Step::Rename, to);
    base().rename(from, to);
  }
  void remove(const std::string& name) final {
    beforeStep(Step::Remove, name);
    base().remove(name);
  }

 protected:
  // Runs before the call of step on file; raising stops the call before it is made.
  virtual void beforeStep(Step step, const std::string& file) = 0;
  // The file handed to the caller in place of the one just opened or made.
  virtual std::unique_ptr<File> wrap(std::unique_ptr<File> file) = 0;
};

}  // namespace platform
