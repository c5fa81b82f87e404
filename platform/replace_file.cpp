#include "platform/replace_file.h"

#include <utility>

#include "platform/errors.h"

namespace platform {

namespace {

// The temporary file is the program's own business, so errors speak of the file it
// stands in for.
[[noreturn]] void raiseFor(const std::string& name, const InOutError& error) {
  throw InOutError(name, error.operation(), error.reason(), error.systemCode());
}

// A directory that refuses new files can still hold a file that may be written.
bool refusedByDirectory(const InOutError& error) {
  return error.reason() == FileError::AccessDenied || error.reason() == FileError::NotPermitted;
}

// A full disk or quota refuses the new file's blocks, not the ones the old file holds; a
// file-size limit refuses a file's growth, not a write over bytes it already has.
bool outOfRoom(const InOutError& error) {
  return error.reason() == FileError::NoRoom || error.reason() == FileError::QuotaExceeded ||
         error.reason() == FileError::FileTooLarge;
}

// Overwrites the first bytes of the open file, then cuts it to size, so a crash leaves the
// old bytes or the new ones followed by old ones, never an empty file.
void rewrite(File& file, std::span<const char> contents) {
  file.writeAt(0, contents);
  file.truncate(contents.size());
  file.sync();
  file.close();
}

// Rewrites target where it stands. Returns false, having changed nothing, when target
// cannot be opened or, with withinItsSize, is shorter than contents: then the rewrite would
// need room of its own.
bool rewriteInPlace(FileSystem& fileSystem, const std::string& target,
                    std::span<const char> contents, bool withinItsSize) {
  std::unique_ptr<File> file;
  try {
    file = fileSystem.openExisting(target);
  } catch (const InOutError&) {
    return false;
  }
  if (withinItsSize && file->size() < contents.size()) return false;
  rewrite(*file, contents);
  return true;
}

// Removes the temporary file after a failure, which is the one to report.
void discard(FileSystem& fileSystem, TemporaryFile& temporary) {
  temporary.file.reset();  // closed quietly, if the failure came before close
  try {
    fileSystem.remove(temporary.name);
  } catch (const InOutError&) {
    // A stray temporary file harms no load, and the next replacement removes it.
  }
}

// Puts the temporary file, synced and closed, in target's place.
void rename(FileSystem& fileSystem, TemporaryFile& temporary, const std::string& target) {
  try {
    fileSystem.rename(temporary.name, target);
  } catch (const InOutError&) {
    discard(fileSystem, temporary);
    throw;
  }
  fileSystem.syncDirectoryOf(target);
}

// Replaces target by a new file, or where there is no room for one rewrites target in
// place; on failure no temporary file is left.
void replaceByNewFile(FileSystem& fileSystem, const std::string& target,
                      std::span<const char> contents) {
  TemporaryFile temporary;
  try {
    temporary = fileSystem.createTemporaryBeside(target);
  } catch (const InOutError& error) {
    if (refusedByDirectory(error) && rewriteInPlace(fileSystem, target, contents, false)) return;
    if (outOfRoom(error) && rewriteInPlace(fileSystem, target, contents, true)) return;
    throw;
  }
  try {
    temporary.file->append(contents);
    temporary.file->sync();
    temporary.file->close();
  } catch (const InOutError& error) {
    discard(fileSystem, temporary);
    if (outOfRoom(error) && rewriteInPlace(fileSystem, target, contents, true)) return;
    throw;
  } catch (...) {  // no memory, say: the old file stays, and no new one
    discard(fileSystem, temporary);
    throw;
  }
  rename(fileSystem, temporary, target);
}

// The file that name stands for once it is known to be one that may be replaced.
std::string replaceableTarget(FileSystem& fileSystem, const std::string& name) {
  std::string target = fileSystem.resolveLinks(name);
  fileSystem.checkReplaceable(target);
  return target;
}

// The new file of a Replacement, whose errors name the file it will replace.
class FileNamedAs : public File {
  // The step's result, or its error raised again naming the file.
  template <class Step>
  decltype(auto) named(Step step) {
    try {
      return step();
    } catch (const InOutError& error) {
      raiseFor(name_, error);
    }
  }

 public:
  FileNamedAs(std::string name, std::unique_ptr<File> file)
      : name_(std::move(name)), file_(std::move(file)) {}

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    return named([&] { return file_->readAt(offset, buffer); });
  }
  void append(std::span<const char> bytes) override {
    named([&] { file_->append(bytes); });
  }
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    named([&] { file_->writeAt(offset, bytes); });
  }
  std::uint64_t size() override {
    return named([&] { return file_->size(); });
  }
  void truncate(std::uint64_t size) override {
    named([&] { file_->truncate(size); });
  }
  void sync() override {
    named([&] { file_->sync(); });
  }
  void close() override {
    named([&] { file_->close(); });
  }
  const std::string& name() const override { return name_; }

 private:
  std::string name_;
  std::unique_ptr<File> file_;
};

}  // namespace

void replaceFile(FileSystem& fileSystem, const std::string& name, std::span<const char> contents) {
  try {
    const std::string target = replaceableTarget(fileSystem, name);
    if (fileSystem.mustRewriteInPlace(target)) {
      rewrite(*fileSystem.openExisting(target), contents);
      return;
    }
    fileSystem.removeStaleTemporariesBeside(target);
    replaceByNewFile(fileSystem, target, contents);
  } catch (const InOutError& error) {
    raiseFor(name, error);
  }
}

Replacement::Replacement(FileSystem& fileSystem, const std::string& name)
    : fileSystem_(fileSystem), name_(name) {
  try {
    target_ = replaceableTarget(fileSystem, name);
    fileSystem.removeStaleTemporariesBeside(target_);
    temporary_ = fileSystem.createTemporaryBeside(target_);
  } catch (const InOutError& error) {
    raiseFor(name, error);
  }
}

Replacement::~Replacement() {
  if (inPlace_ || temporary_.name.empty()) return;
  try {
    discard(fileSystem_, temporary_);
  } catch (...) {  // a file system of the tests that lost power
  }
}

std::unique_ptr<File> Replacement::takeFile() {
  if (!temporary_.file) throw InOutError(name_, FileOperation::Write, FileError::NotOpen);
  return std::make_unique<FileNamedAs>(name_, std::move(temporary_.file));
}

void Replacement::putInPlace() {
  try {
    rename(fileSystem_, temporary_, target_);
  } catch (const InOutError& error) {
    inPlace_ = true;  // rename() has removed the file
    raiseFor(name_, error);
  }
  inPlace_ = true;
}

}  // namespace platform
