// The current folder, file presence and the program's end.

#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"

namespace tavixunit {

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  std::string folder(buffer.data());
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

bool EnterFolder(const std::string& folder) { return !folder.empty() && chdir(folder.c_str()) == 0; }

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What the file loaders can read: a regular file that opens. A folder opens with fopen here but
// never as a file on the window system the callers were written for, and a pipe of that name
// would hold the open until some writer came, so neither counts.
bool CanOpenForReading(const std::string& file) { return !file.empty() && FileReader(file).IsOpen(); }

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (name.empty() || name.find('/') != std::string::npos || path == nullptr) return false;
  const std::string folders(path);
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry means the current folder.
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string file = folder + "/" + name;
    if (!IsFolder(file) && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void EndProgram(int32_t exit_code) { backend::ExitProgram(exit_code); }

}  // namespace tavixunit
