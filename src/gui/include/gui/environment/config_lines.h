// The line reader of the environment module's small text files (environment file, colours,
// metrics): exception-free, a bounded line length and a bounded file size, so a binary or endless
// file costs at most kMaxConfigBytes of reading and kLineLength bytes of memory per line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tavixgui {

constexpr size_t kMaxConfigBytes = size_t{1} << 20;  // a longer file reads as if it ended here

enum class LinesRead {
  kNotOpened,  // missing, a folder, or no right to read it
  kNotAFile,   // a pipe, a device or a socket (or a link to one): never read, it could block or never end
  kRead,       // read to its end (or to where the handler stopped)
  kReadError,  // opened but a read failed
};

// Hands each line (without LF or CR LF, cut to the splitter's line length) to `line`, which
// returns false to stop the reading.
LinesRead ReadConfigLines(const std::string& file, const std::function<bool(const std::string&)>& line);

}  // namespace tavixgui
