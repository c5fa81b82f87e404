// MoveLog: the move log "Success", one signed 32-bit little-endian record per logged move
// holding the coins right after it, in move order, with no header. The game writes to it
// through game::SinkTo<MoveLog>; readers read it with records::MoveLogReader.
// Not thread-safe; the window thread owns the program's one log.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "records/record_file.h"

namespace records {

inline constexpr const char* MoveLogFile = "Success";

class MoveLog {
 public:
  // Names the file; nothing is opened or touched before open(). fileSystem must outlive
  // the log.
  MoveLog(std::string fileName, platform::FileSystem& fileSystem);
  MoveLog(const MoveLog&) = delete;
  MoveLog& operator=(const MoveLog&) = delete;
  // An open log is closed, writing out what it holds; errors are not reported.
  ~MoveLog() = default;

  // Creates the file, or empties it, for the moves of a new game. A log still open from a
  // game that stopped on an error is closed first, quietly. Raises InOutError (Create).
  void open();

  // Adds the coins of the next moves. They are buffered and written out in large pieces;
  // when one cannot be written (a full disk), InOutError (Write) naming the file is raised
  // (or std::bad_alloc where memory ran out), the log is closed, and the file holds a whole
  // number of records from the start of the game: every record of the pieces written
  // before, the failed piece's records only as far as the disk took them. Appending to a
  // log that is not open raises InOutError (Write, NotOpen).
  void append(std::span<const std::int32_t> coins);

  // Writes out the rest and closes the file; once it returns, every record appended is in
  // the file, and the file as it was left is noted for requireUnchanged(). The file is
  // closed even when this raises (also InOutError (Open) when it cannot be looked at).
  // Closing a log that is not open does nothing.
  void close();

  // Raises InOutError (Read, ChangedSinceWritten, «файл изменён после игры в этом окне»)
  // naming the file unless it is still the one the last close() left: the same file, size and
  // modification time; so it does when no log was closed yet. A missing file passes (its reader's
  // open reports it). Raises as platform::FileSystem::identify does.
  void requireUnchanged() const;

  bool isOpen() const { return file_.has_value() && file_->isOpen(); }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  platform::FileSystem& fileSystem_;
  std::optional<records::RecordFile> file_;
  std::optional<platform::FileIdentity> closedAs_;  // the file the last close() left
};

}  // namespace records
