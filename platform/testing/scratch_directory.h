// For tests: a fresh, empty directory that is the current directory while the object
// lives, so that files named relative to the current directory ("AllSuccess") land in it.
// It is removed with everything in it afterwards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class ScratchDirectory {
 public:
  // A random name that create_directory finds free, which no other process can have made:
  // it refuses a name that is taken.
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device entropy;
    std::mt19937_64 names((std::uint64_t{entropy()} << 32) ^ entropy());
    for (int attempt = 0; path_.empty(); ++attempt) {
      const auto candidate =
          std::filesystem::temp_directory_path() / ("game110-" + std::to_string(names()));
      if (std::filesystem::create_directory(candidate))
        path_ = candidate;
      else if (attempt >= 100)
        throw std::runtime_error("cannot make " + candidate.string());
    }
    // The owner's alone, as a directory made by mkdtemp is.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The names of the entries in the directory, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Whole-file helpers for tests.
inline void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

inline std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform
