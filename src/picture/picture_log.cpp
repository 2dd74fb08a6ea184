// QIM diagnostic logs: each call opens its file for appending, writes whole lines and closes it,
// so that a dump is complete on disk when the call returns.
#include "picture/picture_log.h"

#include <cstdio>
#include <memory>

namespace qim {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Appends the text to the file; "ab" creates a missing file. A file that will not open loses the text.
void AppendText(const char* path, const std::string& text) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "ab"));
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file.get());
}

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void AppendStatisticsDump(const StatisticsDump& dump) {
  std::string text;
  text += "QIM SESSION START " + dump.version + "------------------" + kLineEnd;
  text += "QIM loaded : " + std::to_string(dump.names.size()) + kLineEnd;
  text += "Reason of output : " + dump.reason + kLineEnd;
  text += std::string("BINARY SEARCH WAS ") + (dump.binary_search ? "ON" : "OFF") + kLineEnd;
  for (size_t i = 0; i < dump.names.size(); ++i) {
    text += std::to_string(i + 1) + "=" + dump.names[i] + " ";
  }
  text += kLineEnd;
  text += std::string("SESSION END---------------------------------") + kLineEnd;
  AppendText(kStatisticsFile, text);
}

void WriteStoreDebugLine(const std::string& text) { AppendText(kDebugLogFile, text + kLineEnd); }

}  // namespace qim
