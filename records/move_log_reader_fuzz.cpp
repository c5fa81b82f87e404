// Fuzzes reading a move log of arbitrary bytes as the report export does: every whole
// record comes back in order, a trailing part of a record is the end, and reading past the
// end raises the end-of-file error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/coding.h"
#include "platform/errors.h"
#include "platform/record_file.h"
#include "platform/scratch_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScratchDirectory directory;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::writeBytes("Success", bytes);
  platform::RecordFile log = platform::RecordFile::open("Success", platform::defaultFileSystem());
  std::size_t records = 0;
  while (!log.atEnd()) {
    if (log.read() != platform::decodeFixed32(bytes.data() + 4 * records)) std::abort();
    ++records;
  }
  if (records != size / 4) std::abort();
  try {
    log.read();
    std::abort();
  } catch (const platform::InOutError& error) {
    if (!error.isEndOfFile()) std::abort();
  }
  log.close();
  return 0;
}
