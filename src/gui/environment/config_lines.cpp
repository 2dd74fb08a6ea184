// Bounded, exception-free reading of small text files.
#include "gui/environment/config_lines.h"

#include <cstdio>

#include "gui/text/splitters.h"
#include "platform/folders.h"

namespace tavixgui {

LinesRead ReadConfigLines(const std::string& file, const std::function<bool(const std::string&)>& line) {
  if (tavixunit::IsFolder(file)) return LinesRead::kNotOpened;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (handle == nullptr) return LinesRead::kNotOpened;
  std::string text;
  bool in_line = false;
  bool go_on = true;
  size_t read = 0;
  for (int c = std::fgetc(handle); go_on && c != EOF && read < kMaxConfigBytes; c = std::fgetc(handle), ++read) {
    if (c == '\n') {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      go_on = line(text);
      text.clear();
      in_line = false;
    } else {
      if (text.size() < kLineLength) text.push_back(static_cast<char>(c));
      in_line = true;
    }
  }
  const bool failed = std::ferror(handle) != 0;
  std::fclose(handle);
  if (failed) return LinesRead::kReadError;
  if (go_on && in_line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line(text);
  }
  return LinesRead::kRead;
}

}  // namespace tavixgui
