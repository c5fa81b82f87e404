/*
 * Every call on the file system or on one of its files first passes call() or callIfPowered(),
 * which either spends one allowed call or marks the power off. A file is known by an id that
 * indexes syncedContents_. entries_ maps names to ids as the directory stands now, and
 * syncedEntries_ holds the same map as of the last directory sync. A file sync copies that file's
 * whole content into its slot, and a directory sync copies entries_. cut() deletes every current
 * entry and recreates the synced ones from their synced contents.
 */
#include "platform/testing/power_cut_file_system.h"

#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

// Reads from offset 0 until size() bytes arrive or a read returns 0, looping over short reads. If
// fewer bytes arrive, the result is cut to what was read. For example, with size 6, reads of 2 and
// then 4 fill it.
std::string contentOf(File& file) {
  std::string content(file.size(), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    const std::size_t got = file.readAt(done, std::span(content).subspan(done));
    if (got == 0) break;
    done += got;
  }
  content.resize(done);
  return content;
}

// Names holding '/' are refused because the constructor and cut() work only on the entries of ".".
void requirePlainName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos)
    throw std::logic_error("power cuts are kept for plain names only: " + name);
}

// Counts every call it forwards; syncing keeps the content it reached.
class PowerCutFile : public File {
 public:
  // id indexes the file system's syncedContents_. Each call is counted before it is forwarded, so
  // once the power is off, PowerOff is raised before the base sees the call.
  PowerCutFile(PowerCutFileSystem& fileSystem, std::size_t id, std::unique_ptr<File> base)
      : fileSystem_(fileSystem), id_(id), base_(std::move(base)) {}

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override {
    fileSystem_.call();
    return base_->readAt(offset, buffer);
  }
  void append(std::span<const char> bytes) override {
    fileSystem_.call();
    base_->append(bytes);
  }
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override {
    fileSystem_.call();
    base_->writeAt(offset, bytes);
  }
  std::uint64_t size() override {
    fileSystem_.call();
    return base_->size();
  }
  void truncate(std::uint64_t size) override {
    fileSystem_.call();
    base_->truncate(size);
  }
  void sync() override {
    fileSystem_.call();
    base_->sync();
    // The content is recorded only after the base sync returns. A sync that raises therefore keeps
    // the older synced content.
    fileSystem_.synced(id_, *base_);
  }
  void close() override {
    fileSystem_.call();
    base_->close();
  }
  const std::string& name() const override { return base_->name(); }

 private:
  PowerCutFileSystem& fileSystem_;
  std::size_t id_;
  std::unique_ptr<File> base_;
};

}  // namespace

// Reads through base_, so these reads are not counted. is_regular_file() follows links, which is
// why links are skipped separately. Ids are given in iteration order, and the whole directory then
// counts as synced.
PowerCutFileSystem::PowerCutFileSystem(FileSystem& base) : base_(base) {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    const std::string name = entry.path().filename().string();
    std::unique_ptr<File> file = base_.openExisting(name);
    syncedContents_.push_back(contentOf(*file));
    file->close();
    entries_[name] = syncedContents_.size() - 1;
  }
  syncedEntries_ = entries_;
}

void PowerCutFileSystem::call() {
  if (!callIfPowered()) throw PowerOff{};
}

bool PowerCutFileSystem::callIfPowered() noexcept {
  // Once callsLeft_ reaches 0 it stays there. For example, after cutAfter(2), two calls pass with
  // calls_ at 2, and the third call and every later one fail.
  if (callsLeft_ <= 0) {
    wentOff_ = true;
    return false;
  }
  --callsLeft_;
  ++calls_;
  return true;
}

void PowerCutFileSystem::synced(std::size_t id, File& base) {
  syncedContents_[id] = contentOf(base);
}

std::size_t PowerCutFileSystem::newFile(const std::string& name) {
  // Ids are never reused. Remapping an existing name moves it to a new, empty slot.
  syncedContents_.emplace_back();  // a new file holds nothing until it is synced
  return entries_[name] = syncedContents_.size() - 1;
}

std::size_t PowerCutFileSystem::fileNamed(const std::string& name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) throw std::logic_error("not made through the power cuts: " + name);
  return found->second;
}

// Names created since the last directory sync are deleted and not recreated. Names removed since
// then come back with their last synced content. The power stays off.
void PowerCutFileSystem::cut() {
  for (const auto& [name, id] : entries_) std::filesystem::remove(name);
  for (const auto& [name, id] : syncedEntries_) {
    std::unique_ptr<File> file = base_.create(name);
    file->append(syncedContents_[id]);
    file->close();
  }
  entries_ = syncedEntries_;
}

std::unique_ptr<File> PowerCutFileSystem::openExisting(const std::string& name) {
  requirePlainName(name);
  call();
  std::unique_ptr<File> file = base_.openExisting(name);
  return std::make_unique<PowerCutFile>(*this, fileNamed(name), std::move(file));
}

std::unique_ptr<File> PowerCutFileSystem::openForReading(const std::string& name) {
  requirePlainName(name);
  call();
  std::unique_ptr<File> file = base_.openForReading(name);
  return std::make_unique<PowerCutFile>(*this, fileNamed(name), std::move(file));
}

std::unique_ptr<File> PowerCutFileSystem::create(const std::string& name) {
  requirePlainName(name);
  call();
  std::unique_ptr<File> file = base_.create(name);
  const auto found = entries_.find(name);
  // Emptying a file changes its content, not its entry.
  const std::size_t id = found != entries_.end() ? found->second : newFile(name);
  return std::make_unique<PowerCutFile>(*this, id, std::move(file));
}

TemporaryFile PowerCutFileSystem::createTemporaryBeside(const std::string& target) {
  requirePlainName(target);
  call();
  TemporaryFile made = base_.createTemporaryBeside(target);
  // The temporary's name is chosen by the base and is not checked. It survives a cut only after a
  // directory sync.
  made.file = std::make_unique<PowerCutFile>(*this, newFile(made.name), std::move(made.file));
  return made;
}

std::string PowerCutFileSystem::resolveLinks(const std::string& name) {
  call();
  return base_.resolveLinks(name);
}

void PowerCutFileSystem::checkReplaceable(const std::string& name) {
  call();
  base_.checkReplaceable(name);
}

bool PowerCutFileSystem::mustRewriteInPlace(const std::string& name) noexcept {
  // With the power off the base is not asked, and false is returned.
  return callIfPowered() && base_.mustRewriteInPlace(name);
}

// A removal is an entry that changes, kept only once the directory is synced.
void PowerCutFileSystem::removeStaleTemporariesBeside(const std::string& target) noexcept {
  if (!callIfPowered()) return;
  base_.removeStaleTemporariesBeside(target);
  try {
    // Only entries_ changes here. syncedEntries_ keeps the removed names until the next directory
    // sync. Any exception is swallowed because the function is noexcept.
    std::erase_if(entries_, [](const auto& entry) {
      std::error_code ignored;
      return !std::filesystem::exists(entry.first, ignored);
    });
  } catch (...) {
  }
}

std::optional<FileIdentity> PowerCutFileSystem::identify(const std::string& name) {
  call();
  return base_.identify(name);
}

std::unique_ptr<DirectoryLock> PowerCutFileSystem::lockDirectoryOf(
    const std::string& name, std::chrono::milliseconds patience) {
  call();
  return base_.lockDirectoryOf(name, patience);
}

void PowerCutFileSystem::rename(const std::string& from, const std::string& to) {
  requirePlainName(from);
  requirePlainName(to);
  call();
  base_.rename(from, to);
  // The new name takes the old name's id, so the content synced under the old name follows the
  // file.
  entries_[to] = fileNamed(from);
  entries_.erase(from);
}

void PowerCutFileSystem::remove(const std::string& name) {
  requirePlainName(name);
  call();
  base_.remove(name);
  // A cut before the next directory sync brings the file back with its last synced content.
  entries_.erase(name);
}

void PowerCutFileSystem::syncDirectoryOf(const std::string& name) noexcept {
  if (!callIfPowered()) return;
  base_.syncDirectoryOf(name);
  // Only the entries are recorded; file contents stay as of their own syncs.
  syncedEntries_ = entries_;
}

}  // namespace platform
