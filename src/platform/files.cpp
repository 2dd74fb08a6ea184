// Whole-file replacement, and the one reader of files from outside, shared by everything that
// reads them: a file must survive a crash during a save, and a foreign file of any shape (a folder
// of that name, a line of any length, a disk that fails half-way) must neither throw nor be taken
// for a good one.

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// ---- Reading files --------------------------------------------------------------------------------

FileReader::FileReader(const std::string& path) {
  // Not blocking in the open itself: a pipe of that name would wait for a writer for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    status_ = errno == ENOENT || errno == ENOTDIR ? FileStatus::kMissing : FileStatus::kRefused;
    return;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    status_ = FileStatus::kUnreadable;
    return;
  }
  file_ = fdopen(fd, "rb");
  if (file_ == nullptr) {
    close(fd);
    status_ = FileStatus::kUnreadable;
    return;
  }
  status_ = FileStatus::kGood;
  size_ = info.st_size;
}

FileReader::~FileReader() {
  if (file_ != nullptr) std::fclose(file_);
}

FileStatus FileReader::Status() const { return status_; }

bool FileReader::IsOpen() const { return file_ != nullptr; }

int64_t FileReader::Size() const { return size_; }

LineRead FileReader::ReadLine(std::string& line, size_t limit) {
  line.clear();
  if (file_ == nullptr) return status_ == FileStatus::kUnreadable ? LineRead::kFailed : LineRead::kEnd;
  int c = std::getc(file_);
  bool long_line = false;
  if (c != EOF) {
    for (; c != EOF && c != '\n'; c = std::getc(file_)) {
      // One byte beyond the limit is kept, so that the CR of a full-length CR LF line is not
      // taken for a byte too many.
      if (line.size() <= limit) {
        line.push_back(static_cast<char>(c));
      } else {
        long_line = true;
      }
    }
  }
  if (c == EOF && std::ferror(file_) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    status_ = FileStatus::kUnreadable;
    line.clear();
    return LineRead::kFailed;
  }
  if (c == EOF && line.empty()) return LineRead::kEnd;
  if (!long_line && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > limit) {
    line.resize(limit);
    long_line = true;
  }
  return long_line ? LineRead::kLongLine : LineRead::kLine;
}

size_t FileReader::ReadBlock(char* buffer, size_t size) {
  if (file_ == nullptr) return 0;
  const size_t got = std::fread(buffer, 1, size, file_);
  if (got < size && std::ferror(file_) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    status_ = FileStatus::kUnreadable;
  }
  return got;
}

bool ReadFileContents(const std::string& path, size_t limit, std::string& content) {
  content.clear();
  FileReader reader(path);
  // A file far larger than its reader can use is refused before it is read whole.
  if (!reader.IsOpen() || static_cast<uint64_t>(reader.Size()) > limit) return false;
  content.reserve(static_cast<size_t>(reader.Size()));
  char buffer[65536];
  for (;;) {
    const size_t got = reader.ReadBlock(buffer, sizeof buffer);
    content.append(buffer, got);
    // The file may have grown since it was opened.
    if (content.size() > limit) break;
    if (got < sizeof buffer) break;
  }
  if (reader.Status() != FileStatus::kGood || content.size() > limit) {
    content.clear();
    return false;
  }
  return true;
}

}  // namespace tavixunit
