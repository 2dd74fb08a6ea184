// Small text services: the parts of a file name, removing a character, sorting a list.

#include <cstdio>

#include "platform/services.h"
#include "platform/text.h"

namespace tavixunit {

// s is the 1-based position of the last "/" (0 if none), d of the last "." at or after it
// (0 if none). Without a dot the name part is empty and the extension is the whole path.
std::string FileNamePart(const std::string& path, const std::string& part) {
  const size_t slash = path.rfind('/');
  const size_t s = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  const size_t d = dot == std::string::npos || dot + 1 < s ? 0 : dot + 1;
  const std::string p = UpperCase(part);
  if (p == "DIRECTORY") return path.substr(0, s);
  if (p == "FILENAME") return d == 0 ? std::string() : path.substr(s, d - 1 - s);
  if (p == "EXTENTION") return path.substr(d);
  if (p == "FILENAME+EXTENTION") return path.substr(s);
  return "";
}

std::string RemoveCharacter(const std::string& text, char character) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != character) out += c;
  }
  return out;
}

// A shaker sort: upward passes carry the largest text to the right end, downward passes the
// smallest to the left end, and both ends close in. Bytes compare unsigned, so Greek letters
// sort after the ASCII ones.
void SortTexts(std::vector<std::string>& list) {
  int32_t left = 1;
  int32_t right = static_cast<int32_t>(list.size());
  std::printf("LEFT=%d RIGHT=%d\n", left, right);
  std::fflush(stdout);
  auto at = [&list](int32_t position) -> std::string& { return list[static_cast<size_t>(position - 1)]; };
  while (left < right) {
    int32_t last_swap = left;
    for (int32_t k = left; k < right; ++k) {
      if (at(k + 1) < at(k)) {
        std::swap(at(k), at(k + 1));
        last_swap = k;
      }
    }
    right = last_swap;
    last_swap = right;
    for (int32_t k = right; k > left; --k) {
      if (at(k) < at(k - 1)) {
        std::swap(at(k), at(k - 1));
        last_swap = k;
      }
    }
    left = last_swap;
  }
}

}  // namespace tavixunit
