// Helpers of the install and package tests: shell commands with their output, fresh temporary
// folders, and a listing of a whole tree that shows any change made inside it.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace velmora_test {

// The command's standard output; `status` gets its exit status (-1 when it did not end normally).
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  const int raw = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

// Every entry under the folder with its kind, size, permissions, change times and link target:
// two listings differ when anything inside was written, made, removed, renamed or re-permitted.
inline std::map<std::string, std::string> ListTree(const std::filesystem::path& folder) {
  std::map<std::string, std::string> listing;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info {};
    if (lstat(it->path().c_str(), &info) != 0) continue;
    std::string entry = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                        std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
                        std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
    if (S_ISLNK(info.st_mode)) entry += " -> " + std::filesystem::read_symlink(it->path(), error).string();
    listing[std::filesystem::relative(it->path(), folder).string()] = entry;
  }
  return listing;
}

}  // namespace velmora_test
