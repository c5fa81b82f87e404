// One open Windows file behind platform::File: reads at an offset, writes at the end of the
// file, both through an OVERLAPPED position on a synchronous handle, so neither moves the
// other.
#pragma once

#include <windows.h>

#include <string>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace platform::win32 {

class WindowsFile : public File {
 public:
  // Takes over handle, which must be a regular file's opened for at least reading.
  WindowsFile(std::string name, HANDLE handle) : name_(std::move(name)), handle_(handle) {}
  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  std::size_t readAt(std::uint64_t offset, std::span<char> buffer) override;
  void append(std::span<const char> bytes) override;
  void writeAt(std::uint64_t offset, std::span<const char> bytes) override;
  std::uint64_t size() override;
  void truncate(std::uint64_t size) override;
  void sync() override;
  void close() override;
  const std::string& name() const override { return name_; }

 private:
  void requireOpen(FileOperation operation) const;
  // Writes all of bytes from offset on; EndOfFile as the offset writes at the end.
  void writeFrom(std::uint64_t offset, std::span<const char> bytes);
  [[noreturn]] void fail(FileOperation operation) const;

  std::string name_;
  HANDLE handle_;
};

}  // namespace platform::win32
