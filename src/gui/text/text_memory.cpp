// The text memory with its commands and file, and the fast-text matcher.
#include "gui/text/text_memory.h"

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "gui/text/keyboard.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

struct State {
  std::array<std::string, kTextMemoryEntries> entries;
  int32_t count = 0;
  int32_t fast_text_threshold = kDefaultFastTextThreshold;
};

State state;

constexpr size_t kCountLineLength = 64;  // the count and whatever follows it on line 1

void ShowWarning(const char* text) { tavixunit::ShowMessageBox(" ", text, "OK", "!", "APPLICATION"); }

std::string Cut(const std::string& text) {
  return text.size() > kTextMemoryTextLength ? text.substr(0, kTextMemoryTextLength) : text;
}

// ---- Commands ------------------------------------------------------------------------------------

void Add(const std::string& text) {
  // A full memory keeps taking texts: the newest replaces the last entry.
  if (state.count < kTextMemoryEntries) ++state.count;
  state.entries[state.count - 1] = Cut(text);
}

void Clear() {
  for (int32_t i = 0; i < state.count; ++i) state.entries[i].clear();
  state.count = 0;
}

void Save(const std::string& file_name) {
  std::string content = tavixunit::NumberText(state.count) + "\r\n";
  for (int32_t i = 0; i < state.count; ++i) {
    // A line break inside an entry would split it into two lines of the file and shift every
    // entry after it, so it is written as a blank.
    for (char c : state.entries[i]) content.push_back(c == '\r' || c == '\n' ? ' ' : c);
    content += "\r\n";
  }
  if (!tavixunit::ReplaceFileContents(file_name, content)) ShowWarning("Could not save Text_Memory");
}

// The number that line 1 starts with, blanks before it allowed and the rest of the line
// skipped; beyond 0..1024 it is cut to that range. False when the line starts with no number.
bool ReadCount(const std::string& line, int32_t& count) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
  int64_t value = 0;
  size_t digits = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) {
    if (value <= kTextMemoryEntries) value = value * 10 + (line[at] - '0');
  }
  if (digits == 0) return false;
  count = negative ? 0 : static_cast<int32_t>(value < kTextMemoryEntries ? value : kTextMemoryEntries);
  return true;
}

// The whole file, when it opens and is no larger than a memory file can be.
bool ReadMemoryFile(const std::string& file_name, std::string& content) {
  std::ifstream file(file_name, std::ios::binary);
  if (!file.is_open()) return false;
  content.resize(kTextMemoryFileBytes + 1);
  file.read(content.data(), static_cast<std::streamsize>(content.size()));
  const auto got = static_cast<size_t>(file.gcount());
  if (file.bad() || got > kTextMemoryFileBytes) return false;
  content.resize(got);
  return true;
}

void Load(const std::string& file_name) {
  std::string content;
  if (!ReadMemoryFile(file_name, content)) {
    ShowWarning("Could not load Text_Memory");
    return;
  }
  std::stringbuf in(content, std::ios::in);
  std::string line;
  int32_t wanted = 0;
  if (!tavixunit::ReadBoundedLine(in, line, kCountLineLength) || !ReadCount(line, wanted)) {
    ShowWarning("Could not load Text_Memory");
    return;
  }
  // The file's count is only an upper bound: a short file gives the entries it holds.
  std::vector<std::string> read;
  read.reserve(static_cast<size_t>(wanted));
  while (static_cast<int32_t>(read.size()) < wanted && tavixunit::ReadBoundedLine(in, line, kTextMemoryTextLength)) {
    read.push_back(line);
  }
  Clear();
  for (size_t i = 0; i < read.size(); ++i) state.entries[i] = std::move(read[i]);
  state.count = static_cast<int32_t>(read.size());
}

// ---- Fast text -------------------------------------------------------------------------------------

// Letters as the matcher compares them: capitals, with the accents of capitals taken off.
std::string MatchForm(const std::string& text) { return StripTonos(GreekUpper(text)); }

struct Candidate {
  std::string suggestion;
  int32_t start = 0;  // 1-based position in the typed text where the match begins
};

// Walks the typed text once against one entry. A match restarts only after a mismatch, and the
// character that broke a match is not tried again against the entry's first character.
Candidate MatchEntry(const std::string& typed, const std::string& entry, const std::string& original) {
  const auto typed_length = static_cast<int32_t>(typed.size());
  const auto entry_length = static_cast<int32_t>(entry.size());
  int32_t j = 1;
  int32_t start = 0;
  std::string suggestion;
  for (int32_t i = 1; i <= typed_length; ++i) {
    if (j <= entry_length) {
      if (typed[i - 1] != entry[j - 1]) {
        start = 0;
        j = 1;
      } else {
        if (start == 0) start = i;
        ++j;
      }
    }
    // At least two entry characters must match before anything is offered.
    if (start == 0 || j - 1 < 2) {
      suggestion.clear();
    } else {
      suggestion = original.substr(static_cast<size_t>(j - 1));
    }
  }
  return Candidate{suggestion, start};
}

}  // namespace

// ---- Commands ------------------------------------------------------------------------------------

void TextMemory(const std::string& command, const std::string& argument) {
  const std::string word = tavixunit::UpperCase(command);
  if (word == "ADD") {
    Add(argument);
  } else if (word == "FREE") {
    tavixunit::WriteLine("Free text memory is : " + tavixunit::NumberText(kTextMemoryEntries - state.count));
  } else if (word == "VIEW") {
    for (int32_t i = 0; i < state.count; ++i) tavixunit::WriteCentredLine(state.entries[i]);
  } else if (word == "CLEAR") {
    Clear();
  } else if (word == "SAVE") {
    Save(argument);
  } else if (word == "LOAD") {
    Load(argument);
  }
}

int32_t TextMemoryCount() { return state.count; }

std::string TextMemoryEntry(int32_t i) { return i >= 1 && i <= state.count ? state.entries[i - 1] : std::string(); }

// ---- Fast text -------------------------------------------------------------------------------------

std::string FastTextSuggest(const std::string& typed) {
  // An empty typed text has nothing to match, whatever the threshold says.
  if (typed.empty() || static_cast<int64_t>(typed.size()) < state.fast_text_threshold || state.count == 0) return {};
  const std::string typed_form = MatchForm(typed);
  std::vector<Candidate> candidates;
  candidates.reserve(kFastTextCandidates);
  for (int32_t k = 0; k < state.count; ++k) {
    const std::string& entry = state.entries[k];
    if (entry.empty()) continue;
    Candidate found = MatchEntry(typed_form, MatchForm(entry), entry);
    if (found.suggestion.empty()) continue;
    const bool whole_typed_text = found.start == 1;
    if (static_cast<int32_t>(candidates.size()) < kFastTextCandidates) {
      candidates.push_back(std::move(found));
    } else {
      candidates.back() = std::move(found);  // past ten, the newest takes the tenth place
    }
    if (whole_typed_text) break;
  }
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates) {
    if (best == nullptr || c.start < best->start) best = &c;
  }
  return best == nullptr ? std::string() : best->suggestion;
}

int32_t FastTextThreshold() { return state.fast_text_threshold; }

void SetFastTextThreshold(int32_t n) { state.fast_text_threshold = n; }

// ---- Module --------------------------------------------------------------------------------------

void ResetTextMemory() { state = State{}; }

}  // namespace tavixgui
