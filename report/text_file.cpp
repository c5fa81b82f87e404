#include "report/text_file.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "report/windows1251.h"

namespace report {

namespace {

constexpr char LineEnd[] = {'\r', '\n'};

// ASCII needs no conversion. Testing eight bytes at a time keeps the common short lines of
// digits and Latin letters near the speed of a plain copy.
bool isAscii(std::string_view text) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & HighBits) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

TextFile TextFile::create(std::string name, platform::FileSystem& fileSystem,
                          platform::WriteOut writeOut) {
  std::unique_ptr<platform::File> file = fileSystem.create(name);
  return over(std::move(name), std::move(file), writeOut);
}

TextFile TextFile::over(std::string name, std::unique_ptr<platform::File> file,
                        platform::WriteOut writeOut) {
  return TextFile(std::move(name), std::move(file), writeOut);
}

TextFile::TextFile(std::string name, std::unique_ptr<platform::File> file,
                   platform::WriteOut writeOut)
    : file_(std::move(name), std::move(file), 1, writeOut) {}

void TextFile::writeLine(std::string_view utf8) {
  // Converting never makes a text longer, so this is the most the line can take.
  const std::size_t most = utf8.size() + sizeof LineEnd;
  if (most > BufferBytes) {
    writeLongLine(utf8);
    return;
  }
  char* out = file_.room(most).data();
  std::size_t length = utf8.size();
  if (isAscii(utf8))
    std::memcpy(out, utf8.data(), length);
  else
    length = convertToWindows1251(utf8, out);
  std::memcpy(out + length, LineEnd, sizeof LineEnd);
  file_.commit(length + sizeof LineEnd);
}

// A line larger than the whole buffer goes to the file on its own, after what is buffered.
void TextFile::writeLongLine(std::string_view utf8) {
  std::string converted = toWindows1251(utf8);
  converted.append(LineEnd, sizeof LineEnd);
  file_.writeThrough(converted);
}

}  // namespace report
