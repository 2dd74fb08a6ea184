// SplitCall on arbitrary bytes, with the first byte as the extra separator when it is odd.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/text/gui_text.h"
#include "gui/text/splitters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavixgui::ResetGuiTextState();
  if (size > 0 && (data[0] & 1) != 0) tavixgui::SetCallSeparator(static_cast<char>(data[0]));
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t count = tavixgui::SplitCall(text);
  if (count < 1 || count > tavixgui::kCallFields + 1) __builtin_trap();
  size_t kept = 0;
  for (int32_t i = 0; i <= tavixgui::kCallFields + 1; ++i) {
    kept += tavixgui::CallField(i).size();
    tavixgui::CallNumber(i);
  }
  if (kept > tavixgui::kCallTextLength) __builtin_trap();
  return 0;
}
