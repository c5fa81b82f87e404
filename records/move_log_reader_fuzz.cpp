// Fuzzes reading a move log of arbitrary bytes as the report export does: every whole
// record comes back in order, in pieces that are never empty before the end, and a trailing
// part of a record is the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/testing/scratch_directory.h"
#include "records/coding.h"
#include "records/move_log_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScratchDirectory directory;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::writeBytes("Success", bytes);
  records::MoveLogReader log(platform::defaultFileSystem(), "Success");
  std::size_t records = 0;
  for (auto piece = log.next(); !piece.empty(); piece = log.next()) {
    for (const std::int32_t value : piece) {
      if (records >= size / 4) std::abort();
      if (value != records::decodeFixed32(bytes.data() + 4 * records)) std::abort();
      ++records;
    }
  }
  if (records != size / 4) std::abort();
  if (!log.next().empty()) std::abort();
  log.close();
  return 0;
}
