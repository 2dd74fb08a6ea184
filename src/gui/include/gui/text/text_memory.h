// TavixGUI's text memory, a list of up to 1024 remembered texts driven by word commands, and the
// fast-text completion that the basic text box editor offers from it.
//
// The memory file is a text file of lines: the count, then one entry per line.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Limits --------------------------------------------------------------------------------------
constexpr int32_t kTextMemoryEntries = 1024;
constexpr size_t kTextMemoryTextLength = 1024;    // longer texts are cut, in memory and when loaded
constexpr size_t kTextMemoryFileBytes = 4 << 20;  // larger memory files are refused
constexpr int32_t kFastTextCandidates = 10;
constexpr int32_t kDefaultFastTextThreshold = 3;

// ---- Commands ------------------------------------------------------------------------------------
// The command is compared ignoring letter case:
//   "ADD"   text   append it; on a full memory the last entry is overwritten
//   "FREE"  -      writes "Free text memory is : " and the free entries at the text cursor
//   "VIEW"  -      writes every entry as a centred line
//   "CLEAR" -      empties the memory
//   "SAVE"  file   writes the memory file beside the old one and puts it in its place
//   "LOAD"  file   reads a memory file; the memory changes only when the file was read whole
// anything else does nothing. A file that cannot be written or read gets a warning box.
void TextMemory(const std::string& command, const std::string& argument);
int32_t TextMemoryCount();               // entries held, 0..1024
std::string TextMemoryEntry(int32_t i);  // entry i (1..count); "" outside

// ---- Fast text -------------------------------------------------------------------------------------
// The rest of the remembered text whose beginning (at least two characters) the end of the typed
// text matches, ignoring letter case and the accents of capitals; "" when none does or the typed
// text is empty or shorter than the threshold.
std::string FastTextSuggest(const std::string& typed);
int32_t FastTextThreshold();           // the GUI's setting 5: its one home, read at every suggestion
void SetFastTextThreshold(int32_t n);  // SetGuiSetting(5, n) comes here

// ---- Module --------------------------------------------------------------------------------------
void ResetTextMemory();  // empty memory, default threshold

}  // namespace tavixgui
