// SplitLine and RemoveSpaces on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/text/splitters.h"

// Traps when SplitLine counts fewer than one token or more than kLineTokens + 1, when the tokens
// together hold over kLineLength characters, or when RemoveSpaces gives back more than it was
// given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const int32_t count = tavixgui::SplitLine(line);
  if (count < 1 || count > tavixgui::kLineTokens + 1) __builtin_trap();
  size_t kept = 0;
  for (int32_t i = 0; i <= tavixgui::kLineTokens + 1; ++i) {
    kept += tavixgui::Token(i).size();
    tavixgui::TokenValue(i);
  }
  if (kept > tavixgui::kLineLength) __builtin_trap();
  if (tavixgui::RemoveSpaces(line).size() > size) __builtin_trap();
  return 0;
}
