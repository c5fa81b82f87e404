// For tests: a FileSystem over another one that knows what a power cut would leave of the
// current directory. It keeps each file's content as of its last sync and the directory's
// entries (created, renamed, removed) as of its last directory sync; after a chosen number
// of calls the power goes off, and cut() then makes the directory hold exactly that state:
// whatever was not synced is gone. Only plain names in the current directory, and only one
// thread at a time.
#pragma once

#include <chrono>
#include <climits>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class PowerCutFileSystem : public FileSystem {
 public:
  // Raised by every call once the power is off. It is no InOutError, so no step of the
  // program catches it: the action stops where it stood, as the machine would.
  struct PowerOff {};

  // Takes the regular files now in the current directory as safely on the disk.
  // base must outlive the object and the files opened through it.
  explicit PowerCutFileSystem(FileSystem& base);

  // The power goes off after this many calls (0: before the first). By default it stays on.
  void cutAfter(int calls) { callsLeft_ = calls; }
  // How many calls were made while the power was on.
  int calls() const { return calls_; }
  // Whether a call came after the power went off: an action that returned with this still
  // false had run to its end, a machine that lost power would not have got past its cut.
  bool wentOff() const { return wentOff_; }
  // Makes the current directory what the disk holds once the power is back.
  void cut();

  std::unique_ptr<File> openExisting(const std::string& name) override;
  std::unique_ptr<File> openForReading(const std::string& name) override;
  std::unique_ptr<File> create(const std::string& name) override;
  TemporaryFile createTemporaryBeside(const std::string& target) override;
  std::string resolveLinks(const std::string& name) override;
  void checkReplaceable(const std::string& name) override;
  // With the power off they do nothing, since they may not raise.
  bool mustRewriteInPlace(const std::string& name) noexcept override;
  void removeStaleTemporariesBeside(const std::string& target) noexcept override;
  std::optional<FileIdentity> identify(const std::string& name) override;
  std::unique_ptr<DirectoryLock> lockDirectoryOf(const std::string& name,
                                                 std::chrono::milliseconds patience) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  // With the power off it does nothing, since it may not raise.
  void syncDirectoryOf(const std::string& name) noexcept override;

  // Used by its files: counts a call, or raises PowerOff once the power is off.
  void call();
  // Counts a call and says whether the power was still on for it.
  bool callIfPowered() noexcept;
  // The content of file `id` as of its last sync: now that of base.
  void synced(std::size_t id, File& base);

 private:
  using Entries = std::map<std::string, std::size_t>;  // name -> file id

  std::size_t newFile(const std::string& name);
  std::size_t fileNamed(const std::string& name) const;

  FileSystem& base_;
  int calls_ = 0;
  int callsLeft_ = INT_MAX;
  bool wentOff_ = false;
  std::vector<std::string> syncedContents_;  // by file id
  Entries entries_;                          // the directory now
  Entries syncedEntries_;                    // the directory as of its last sync
};

}  // namespace platform
