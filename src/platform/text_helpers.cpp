// Text helpers shared by the whole system: case-blind comparison and plain decimal numbers.

#include <algorithm>

#include "platform/text.h"

namespace tavixunit {

char UpperCaseByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char LowerCaseByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void UpperCaseInPlace(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), UpperCaseByte); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerCaseByte);
  return out;
}

// Compared byte by byte without copies: the picture store's lookup runs this in its search loop.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperCaseByte(x) == UpperCaseByte(y); });
}

std::string NumberText(int32_t n) { return std::to_string(n); }

}  // namespace tavixunit
