// Whole-file replacement (of regular files only, through symbolic links, over whatever an interrupted save left), and
// the one reader of files from outside, shared by everything that reads them: a file must survive a crash during a
// save, and a foreign file of any shape (a folder of that name, a line of any length, a disk that fails half-way) must
// neither throw nor be taken for a good one.

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <streambuf>
#include <string>

#include "platform/services.h"

namespace tavixunit {

namespace {

// Links followed before a name is given up as a loop, as the system itself does.
constexpr int kMaxLinksFollowed = 40;

// The file a name stands for: the name itself, or the end of its chain of symbolic links (a link
// that points nowhere gives the name it points to). Empty for a chain longer than the limit.
std::string FileNamedBy(const std::string& path) {
  std::string current = path;
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(4096, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return {};
    target.resize(static_cast<size_t>(length));
    // A relative link is read from the folder the link lies in.
    const size_t slash = current.rfind('/');
    current = target.front() == '/' || slash == std::string::npos ? target : current.substr(0, slash + 1) + target;
  }
  return {};
}

// Opens a fresh file for writing at `fresh`, never through whatever an earlier, interrupted save
// left there: a stale file, a link or a pipe of that name is removed first. A folder of that name is
// not ours to remove: the save fails (-1) as when the folder cannot be written.
int OpenFresh(const std::string& fresh, mode_t mode) {
  struct stat info {};
  if (lstat(fresh.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(fresh.c_str());
  return open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool WriteAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& content) {
  // A link is followed: the file it names is replaced, beside itself, and the link stays.
  const std::string target = FileNamedBy(path);
  if (target.empty()) return false;
  struct stat old {};
  const bool existed = lstat(target.c_str(), &old) == 0;
  // Only a regular file is ours to replace: the rename would put a file in place of a device, a
  // pipe, a socket or a folder (through a link, even /dev/null), and the reader of that name
  // expects what it is.
  if (existed && !S_ISREG(old.st_mode)) return false;
  const mode_t mode = existed ? old.st_mode & 07777 : 0666;
  const std::string fresh = target + ".new";
  const int fd = OpenFresh(fresh, mode);
  if (fd < 0) return false;
  // The file being replaced keeps its permissions (a fresh one gets the umask's).
  bool ok = !existed || fchmod(fd, mode) == 0;
  ok = WriteAll(fd, content) && ok;
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(fresh.c_str(), target.c_str()) == 0;
  if (!ok) unlink(fresh.c_str());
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
