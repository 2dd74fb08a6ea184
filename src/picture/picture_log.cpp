// QIM diagnostic logs: each call opens its file for appending, writes whole lines and closes it,
// so that a dump is complete on disk when the call returns.
#include "picture/picture_log.h"

#include <cstdio>
#include <memory>

#include "picture/store.h"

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

void WriteStoreStatistics(const std::string& reason) {
  std::string dump;
  dump += "QIM SESSION START " + StoreVersion() + "------------------" + kLineEnd;
  dump += "QIM loaded : " + std::to_string(PictureCount()) + kLineEnd;
  dump += "Reason of output : " + reason + kLineEnd;
  dump += std::string("BINARY SEARCH WAS ") + (BinarySearchOn() ? "ON" : "OFF") + kLineEnd;
  for (int32_t i = 1; i <= PictureCount(); ++i) {
    dump += std::to_string(i) + "=" + PictureRecord(i).name + " ";
  }
  dump += kLineEnd;
  dump += std::string("SESSION END---------------------------------") + kLineEnd;
  AppendText(kStatisticsFile, dump);
}

void WriteStoreDebugLine(const std::string& text) { AppendText(kDebugLogFile, text + kLineEnd); }

}  // namespace qim
