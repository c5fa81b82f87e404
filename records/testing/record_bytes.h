// For tests: records as the bytes a record file holds them, to write a file's expected or
// prepared contents.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "records/coding.h"

namespace records {

inline std::string recordBytes(std::span<const std::int32_t> values) {
  std::string bytes(values.size() * RecordSize, '\0');
  for (std::size_t i = 0; i < values.size(); ++i)
    encodeFixed32(bytes.data() + i * RecordSize, values[i]);
  return bytes;
}

inline std::string recordBytes(std::initializer_list<std::int32_t> values) {
  return recordBytes(std::span<const std::int32_t>(values.begin(), values.size()));
}

inline std::string recordBytes(std::int32_t value) {
  return recordBytes({value});
}

}  // namespace records
