// For tests: a FileSystem and a File that pass every call on to another one, so that a test
// file system overrides only the calls it changes (it notes them, or fails them) and
// inherits the rest.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace platform {

class ForwardingFile : public File {
 public:
  explicit ForwardingFile(std::unique_ptr<File> base) : base_(std::move(base)) {}

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    return base_->readAt(offset, buffer);
  }
  void append(std::span<const char> bytes) override { base_->append(bytes); }
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    base_->writeAt(offset, bytes);
  }
  std::uint64_t size() override { return base_->size(); }
  void truncate(std::uint64_t size) override { base_->truncate(size); }
  void sync() override { base_->sync(); }
  void close() override { base_->close(); }
  const std::string& name() const override { return base_->name(); }

 protected:
  File& base() { return *base_; }

 private:
  std::unique_ptr<File> base_;
};

// base must outlive this file system and the files opened through it. A copy forwards to
// the same base.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& base) : base_(&base) {}

  std::unique_ptr<File> openExisting(const std::string& name) override {
    return base_->openExisting(name);
  }
  std::unique_ptr<File> openForReading(const std::string& name) override {
    return base_->openForReading(name);
  }
  std::unique_ptr<File> create(const std::string& name) override { return base_->create(name); }
  TemporaryFile createTemporaryBeside(const std::string& target) override {
    return base_->createTemporaryBeside(target);
  }
  std::string resolveLinks(const std::string& name) override { return base_->resolveLinks(name); }
  void checkReplaceable(const std::string& name) override { base_->checkReplaceable(name); }
  bool mustRewriteInPlace(const std::string& name) noexcept override {
    return base_->mustRewriteInPlace(name);
  }
  void removeStaleTemporariesBeside(const std::string& target) noexcept override {
    base_->removeStaleTemporariesBeside(target);
  }
  std::optional<FileIdentity> identify(const std::string& name) override {
    return base_->identify(name);
  }
  std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                 std::chrono::milliseconds patience) override {
    return base_->lockDirectoryOf(name, patience);
  }
  void rename(const std::string& from, const std::string& to) override { base_->rename(from, to); }
  void remove(const std::string& name) override { base_->remove(name); }
  void syncDirectoryOf(const std::string& name) noexcept override { base_->syncDirectoryOf(name); }

 protected:
  FileSystem& base() const { return *base_; }

 private:
  FileSystem* base_;  // a pointer, so that a copy can be assigned
};

}  // namespace platform
