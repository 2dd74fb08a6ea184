// Bounded, exception-free reading of small text files, through the platform's file reader.
#include "gui/environment/config_lines.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "gui/text/splitters.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace tavixgui {

LinesRead ReadConfigLines(const std::string& file, const std::function<bool(const std::string&)>& line) {
  // A folder of that name never opens as a file on the window system these files come from.
  if (tavixunit::IsFolder(file)) return LinesRead::kNotOpened;
  tavixunit::FileReader reader(file);
  if (reader.Status() == tavixunit::FileStatus::kMissing || reader.Status() == tavixunit::FileStatus::kRefused) {
    return LinesRead::kNotOpened;
  }
  // Opened, but not a regular file (the reader reads nothing else).
  if (!reader.IsOpen()) return LinesRead::kNotAFile;
  // Only the first kMaxConfigBytes count: one block read, then cut into lines here.
  std::string text(static_cast<size_t>(std::min<int64_t>(reader.Size(), kMaxConfigBytes)), '\0');
  text.resize(reader.ReadBlock(text.data(), text.size()));
  if (reader.Status() != tavixunit::FileStatus::kGood) return LinesRead::kReadError;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view one = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    if (!line(std::string(one.substr(0, kLineLength)))) break;
  }
  return LinesRead::kRead;
}

}  // namespace tavixgui
