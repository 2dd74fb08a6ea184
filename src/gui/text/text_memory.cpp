// The text memory with its commands and file, and the fast-text matcher.
#include "gui/text/text_memory.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gui/text/keyboard.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

namespace tavixgui {

namespace {

struct State {
  std::array<std::string, kTextMemoryEntries> entries;
  int32_t count = 0;
};

State state;

constexpr size_t kCountLineLength = 64;  // the count and whatever follows it on line 1

// The text comes translated: a warning of the player's own saving and loading.
void ShowWarning(const char* text) { tavixunit::ReportError({"tavixgui", " ", text, "!", "APPLICATION"}); }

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
  if (!tavixunit::ReplaceFileContents(file_name, content))
    ShowWarning(tavixunit::LibraryText("Could not save Text_Memory"));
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

// The next line of `content` from `at` without its LF or CR LF, cut to `limit` bytes; false at
// the end of the content.
bool NextLine(const std::string& content, size_t& at, std::string& line, size_t limit) {
  if (at >= content.size()) return false;
  size_t end = content.find('\n', at);
  if (end == std::string::npos) end = content.size();
  size_t stop = end;
  if (stop > at && content[stop - 1] == '\r') --stop;
  line = content.substr(at, std::min(stop - at, limit));
  at = end + 1;
  return true;
}

void Load(const std::string& file_name) {
  // The whole file through the platform's reader: a folder, a read error or a file larger than a
  // memory file can be leaves the memory as it was.
  std::string content;
  if (!tavixunit::ReadFileContents(file_name, kTextMemoryFileBytes, content)) {
    ShowWarning(tavixunit::LibraryText("Could not load Text_Memory"));
    return;
  }
  size_t at = 0;
  std::string line;
  int32_t wanted = 0;
  if (!NextLine(content, at, line, kCountLineLength) || !ReadCount(line, wanted)) {
    ShowWarning(tavixunit::LibraryText("Could not load Text_Memory"));
    return;
  }
  // The file's count is only an upper bound: a short file gives the entries it holds.
  std::vector<std::string> read;
  read.reserve(static_cast<size_t>(wanted));
  while (static_cast<int32_t>(read.size()) < wanted && NextLine(content, at, line, kTextMemoryTextLength)) {
    read.push_back(line);
  }
  Clear();
  for (size_t i = 0; i < read.size(); ++i) state.entries[i] = std::move(read[i]);
  state.count = static_cast<int32_t>(read.size());
}

// ---- Fast text -------------------------------------------------------------------------------------

// Letters as the matcher compares them: capitals, with the accents of capitals taken off.
using MatchTable = std::array<char, 256>;
const MatchTable& MatchForms() {
  static const MatchTable table = [] {
    std::string all(256, '\0');
    for (size_t b = 0; b < all.size(); ++b) all[b] = static_cast<char>(b);
    const std::string forms = StripTonos(GreekUpper(all));
    MatchTable result{};
    for (size_t b = 0; b < result.size(); ++b) result[b] = forms[b];
    return result;
  }();
  return table;
}

struct Candidate {
  std::string suggestion;
  int32_t start = 0;  // 1-based position in the typed text where the match begins
};

// Walks the typed text (already in its match form) once against one entry. A match restarts
// only after a mismatch, and the character that broke a match is not tried again against the
// entry's first character.
Candidate MatchEntry(const std::string& typed, const std::string& entry, const MatchTable& form) {
  const auto typed_length = static_cast<int32_t>(typed.size());
  const auto entry_length = static_cast<int32_t>(entry.size());
  int32_t j = 1;
  int32_t start = 0;
  for (int32_t i = 1; i <= typed_length; ++i) {
    if (j > entry_length) continue;  // past the entry's end nothing is compared
    if (typed[i - 1] != form[static_cast<uint8_t>(entry[j - 1])]) {
      start = 0;
      j = 1;
    } else {
      if (start == 0) start = i;
      ++j;
    }
  }
  // The suggestion is what follows the match as it stands after the last typed character, and
  // at least two entry characters must have matched.
  if (start == 0 || j - 1 < 2) return Candidate{};
  return Candidate{entry.substr(static_cast<size_t>(j - 1)), start};
}

}  // namespace

// ---- Commands ------------------------------------------------------------------------------------

void TextMemory(const std::string& command, const std::string& argument) {
  const std::string word = tavixunit::UpperCase(command);
  if (word == "ADD") {
    Add(argument);
  } else if (word == "FREE") {
    // TRANSLATORS: a line on the window; {0} is how many more texts the memory can take.
    tavixunit::WriteLine(tavixunit::FillIn(tavixunit::LibraryText("Free text memory is : {0}"),
                                           {tavixunit::NumberText(kTextMemoryEntries - state.count)}));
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
  if (typed.empty() || static_cast<int64_t>(typed.size()) < FastTextThreshold() || state.count == 0) return {};
  const MatchTable& form = MatchForms();
  std::string typed_form = typed;
  for (char& c : typed_form) c = form[static_cast<uint8_t>(c)];
  std::vector<Candidate> candidates;
  candidates.reserve(kFastTextCandidates);
  for (int32_t k = 0; k < state.count; ++k) {
    const std::string& entry = state.entries[k];
    if (entry.empty()) continue;
    Candidate found = MatchEntry(typed_form, entry, form);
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

// ---- Module --------------------------------------------------------------------------------------

void ResetTextMemory() {
  state = State{};
  SetFastTextThreshold(kDefaultFastTextThreshold);
}

}  // namespace tavixgui
