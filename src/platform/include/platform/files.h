// tavixunit: reading files that may come from anywhere.
//
// Every reader of a file the program did not just write itself (the saved game, the Hall of Fame,
// .qim and JPEG pictures, cursor files, skins, colours, metrics and the environment file) reads
// through FileReader or ReadFileContents. They never throw, never hold more than the caller's
// limit, and tell a file that opened but cannot be read (a folder, a device, a disk error) apart
// from the end of a good file, so that each reader can give that file its own message instead of
// taking a half-read file for a whole one. Only regular files are read: a pipe or a device could
// block or never end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavixunit {

// The one limit of a text line in the system's files (data lines, key(value) lines, the saved game).
constexpr size_t kFileLineLimit = 1024;

enum class FileStatus {
  kGood,        // opened, and every read so far succeeded
  kMissing,     // there is no file of that name
  kRefused,     // the file is there but could not be opened (no permission)
  kUnreadable,  // opened but cannot be read: not a regular file, or a read failed (sticky)
};

enum class LineRead {
  kLine,      // a whole line
  kLongLine,  // a line longer than the limit: its first `limit` bytes, the rest skipped
  kEnd,       // no more lines
  kFailed,    // a read failed; Status() is now kUnreadable
};

// ---- Reading files --------------------------------------------------------------------------------
class FileReader {
 public:
  explicit FileReader(const std::string& path);  // opens at once; see Status()
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  FileStatus Status() const;
  bool IsOpen() const;   // whether lines or blocks can be asked for (kGood)
  int64_t Size() const;  // the file's size in bytes when it was opened; 0 when it was not
  // The next line without its LF or CR LF; a line of more than `limit` bytes (its line end not
  // counted) gives kLongLine with its first `limit` bytes. A last line without LF counts too.
  LineRead ReadLine(std::string& line, size_t limit = kFileLineLimit);
  // Up to `size` bytes; fewer only at the end of the file or when a read failed (see Status()).
  size_t ReadBlock(char* buffer, size_t size);

 private:
  std::FILE* file_ = nullptr;
  FileStatus status_ = FileStatus::kMissing;
  int64_t size_ = 0;
};

// The whole file into `content` when it opens, reads without a failure and holds at most `limit`
// bytes; otherwise false with `content` empty.
bool ReadFileContents(const std::string& path, size_t limit, std::string& content);

}  // namespace tavixunit
