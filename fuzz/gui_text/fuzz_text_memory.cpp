// The text memory's LOAD on arbitrary bytes written as a file in a folder of its own, then a
// SAVE and a second LOAD of what was saved, and a completion from what was loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "gui/text/gui_text.h"
#include "platform/testing.h"
#include "support/reset_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  const std::string file = (fuzz_support::Folder() / "memory.txt").string();
  fuzz_support::WriteInput(file, data, size);
  tavixgui::TextMemory("ADD", "before");
  tavixgui::TextMemory("LOAD", file);
  const int32_t count = tavixgui::TextMemoryCount();
  if (count < 0 || count > tavixgui::kTextMemoryEntries) __builtin_trap();
  // A file that did not load leaves the memory as it was.
  const bool loaded = tavixunit::testing::MessageBoxesShown().empty();
  if (!loaded && (count != 1 || tavixgui::TextMemoryEntry(1) != "before")) __builtin_trap();
  std::vector<std::string> entries;
  for (int32_t i = 1; i <= count; ++i) {
    entries.push_back(tavixgui::TextMemoryEntry(i));
    if (entries.back().size() > tavixgui::kTextMemoryTextLength) __builtin_trap();
  }
  // What was loaded survives a save, line breaks inside an entry turned into blanks.
  tavixgui::TextMemory("SAVE", file);
  tavixgui::TextMemory("CLEAR", "");
  tavixgui::TextMemory("LOAD", file);
  if (tavixgui::TextMemoryCount() != count) __builtin_trap();
  for (int32_t i = 1; i <= count; ++i) {
    std::string expected = entries[i - 1];
    for (char& c : expected) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    if (tavixgui::TextMemoryEntry(i) != expected) __builtin_trap();
  }
  // The completion of a text made from the input stays within the entry it came from.
  const std::string typed(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
  for (int32_t threshold : {0, 1, 3}) {
    tavixgui::SetFastTextThreshold(threshold);
    if (tavixgui::FastTextSuggest(typed).size() > tavixgui::kTextMemoryTextLength) __builtin_trap();
  }
  return 0;
}
