// Whole-file replacement and bounded line reading, shared by the saved game and the Hall of
// Fame, whose files must survive a crash during a save and a foreign file of any shape.

#include <unistd.h>

#include <cstdio>
#include <streambuf>

#include "platform/services.h"

namespace tavixunit {

bool ReplaceFileContents(const std::string& path, const std::string& content) {
  const std::string fresh = path + ".new";
  std::FILE* file = std::fopen(fresh.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(fresh.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(fresh.c_str());
  return ok;
}

bool ReadBoundedLine(std::streambuf& in, std::string& line, size_t keep) {
  line.clear();
  int c = in.sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
    if (line.size() < keep) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace tavixunit
