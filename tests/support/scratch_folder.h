// Test helpers for code that reads and writes files in the current folder: each test gets an
// empty folder of its own, so tests neither see each other's files nor leave any behind, and
// parallel test runs do not collide.
#pragma once

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace velmora_test {

// Makes a fresh folder under the system's temporary folder and makes it the current folder;
// on destruction goes back to the previous current folder and removes the fresh one.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "velmora-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::error_code error;
    std::filesystem::current_path(path_, error);
    if (error) {
      std::filesystem::remove_all(path_, error);
      throw std::system_error(error, "cannot enter " + pattern);
    }
  }
  // Never throws: it runs during test tear-down, where an exception would hide the test's result.
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
  }
  // The destructor must run exactly once per folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The whole content of a file, byte for byte; empty when the file cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a file's content, byte for byte (binary, so line ends stay as given).
inline void WriteWholeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Makes `path` a file that opens like any other but whose every read fails (EIO), as on a failing
// disk: a link to the reading process's own memory, which is read from address 0.
inline void MakeFailingFile(const std::filesystem::path& path) {
  std::filesystem::create_symlink("/proc/self/mem", path);
}

}  // namespace velmora_test
