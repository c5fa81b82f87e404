#include "records/move_log.h"

#include "platform/errors.h"

namespace records {

MoveLog::MoveLog(std::string fileName, platform::FileSystem& fileSystem)
    : fileName_(std::move(fileName)), fileSystem_(fileSystem) {}

void MoveLog::open() {
  file_.reset();
  file_.emplace(records::RecordFile::create(fileName_, fileSystem_));
}

void MoveLog::append(std::span<const std::int32_t> coins) {
  if (!file_)
    throw platform::InOutError(fileName_, platform::FileOperation::Write,
                               platform::FileError::NotOpen);
  try {
    file_->append(coins);
  } catch (...) {  // a failing write, or no memory
    // The game stops at this move, so the log is finished: it is closed now rather than
    // left open until the next logged game.
    file_.reset();
    throw;
  }
}

void MoveLog::close() {
  if (!isOpen()) return;
  records::RecordFile closing = std::move(*file_);
  file_.reset();
  closedAs_.reset();
  closing.close();
  closedAs_ = fileSystem_.identify(fileName_);
}

void MoveLog::requireUnchanged() const {
  const std::optional<platform::FileIdentity> now = fileSystem_.identify(fileName_);
  if (now && (!closedAs_ || *now != *closedAs_))
    throw platform::InOutError(fileName_, platform::FileOperation::Read,
                               platform::FileError::ChangedSinceWritten,
                               "файл изменён после игры в этом окне");
}

}  // namespace records
