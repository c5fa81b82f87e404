/*
 * Implements WindowsFile. Each read and write passes its offset in an OVERLAPPED structure, so the
 * handle's file pointer is used only by truncate. requireOpen makes every call after close raise
 * NotOpen, and fail turns GetLastError into an InOutError through systemError. A write is finished
 * in pieces by writeFrom, while a read makes one call and reports how much it got.
 */
#include "platform/win32/windows_file.h"

#include <algorithm>

#include "platform/system_error.h"

namespace platform::win32 {

namespace {

// Both halves of the offset all ones: WriteFile writes at the end of the file, in one step
// with finding it.
constexpr std::uint64_t EndOfFile = ~std::uint64_t{0};

// ReadFile and WriteFile count in DWORDs; larger spans go in pieces.
constexpr std::size_t LargestPiece = std::size_t{1} << 30;

// Splits a 64-bit offset into its two halves; for example, 0x100000005 gives Offset 5 and
// OffsetHigh 1.
OVERLAPPED positionAt(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

// Caps a span so it fits a DWORD count; for example, a 3 GiB write goes out as three pieces of 1
// GiB.
DWORD pieceOf(std::size_t size) {
  return static_cast<DWORD>(std::min(size, LargestPiece));
}

}  // namespace

void WindowsFile::requireOpen(FileOperation operation) const {
  if (handle_ == INVALID_HANDLE_VALUE) throw InOutError(name_, operation, FileError::NotOpen);
}

void WindowsFile::fail(FileOperation operation) const {
  throw systemError(name_, operation, static_cast<int>(::GetLastError()));
}

std::size_t WindowsFile::readAt(std::uint64_t offset, std::span<char> buffer) {
  requireOpen(FileOperation::Read);
  if (buffer.empty()) return 0;
  OVERLAPPED position = positionAt(offset);
  DWORD got = 0;
  if (!::ReadFile(handle_, buffer.data(), pieceOf(buffer.size()), &got, &position)) {
    // A read that starts at or past the end fails with ERROR_HANDLE_EOF; that is reported as 0
    // bytes, not as an error.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    fail(FileOperation::Read);
  }
  // This can be less than the buffer, and never more than one piece, so a caller that needs the
  // whole buffer reads again.
  return got;
}

void WindowsFile::append(std::span<const char> bytes) {
  requireOpen(FileOperation::Write);
  writeFrom(EndOfFile, bytes);
}

void WindowsFile::writeAt(std::uint64_t offset, std::span<const char> bytes) {
  requireOpen(FileOperation::Write);
  writeFrom(offset, bytes);
}

void WindowsFile::writeFrom(std::uint64_t offset, std::span<const char> bytes) {
  while (!bytes.empty()) {
    OVERLAPPED position = positionAt(offset);
    DWORD put = 0;
    if (!::WriteFile(handle_, bytes.data(), pieceOf(bytes.size()), &put, &position))
      fail(FileOperation::Write);
    // A write that succeeds but puts nothing would loop forever, so it is taken as a full disk.
    if (put == 0) throw InOutError(name_, FileOperation::Write, FileError::NoRoom);
    bytes = bytes.subspan(put);
    // The end-of-file marker is left unchanged, so each piece lands at the file's new end.
    if (offset != EndOfFile) offset += put;
  }
}

std::uint64_t WindowsFile::size() {
  requireOpen(FileOperation::Read);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle_, &size)) fail(FileOperation::Read);
  return static_cast<std::uint64_t>(size.QuadPart);
}

// The file pointer serves nothing else: reads and writes name their offsets.
void WindowsFile::truncate(std::uint64_t size) {
  requireOpen(FileOperation::Write);
  LARGE_INTEGER end{};
  // SetEndOfFile cuts or extends the file at the file pointer, so the pointer is moved to the new
  // size first.
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle_))
    fail(FileOperation::Write);
}

void WindowsFile::sync() {
  requireOpen(FileOperation::Flush);
  if (!::FlushFileBuffers(handle_)) fail(FileOperation::Flush);
}

void WindowsFile::close() {
  requireOpen(FileOperation::Close);
  // The handle is marked closed before CloseHandle, so even a failed close leaves the object
  // closed and the destructor never closes it twice.
  const HANDLE handle = handle_;
  handle_ = INVALID_HANDLE_VALUE;
  if (!::CloseHandle(handle)) fail(FileOperation::Close);
}

}  // namespace platform::win32
