// Fuzzes loading the total from arbitrary file contents: a file of four bytes or more loads
// its first record, a shorter one raises the end-of-file error, and nothing else happens.
// Then a save of the loaded value must load back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/errors.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"
#include "records/running_total.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One directory for the whole run: the fuzzer calls this function a million times.
  static platform::ScratchDirectory directory;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::writeBytes(records::RunningTotalFile, bytes);
  try {
    const std::int32_t total = records::loadRunningTotal(12345, platform::defaultFileSystem());
    if (size < 4 || total != records::decodeFixed32(bytes.data())) std::abort();
    records::saveRunningTotal(total, platform::defaultFileSystem());
    if (platform::readBytes(records::RunningTotalFile).size() != 4) std::abort();
    if (records::loadRunningTotal(0, platform::defaultFileSystem()) != total) std::abort();
  } catch (const platform::InOutError& error) {
    if (size >= 4 || !error.isEndOfFile()) std::abort();
  }
  return 0;
}
