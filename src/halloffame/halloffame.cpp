// The Hall of Fame table, its file and the time text.
#include "halloffame/halloffame.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <random>

#include "game/text.h"
#include "gui/text/splitters.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"

namespace halloffame {

namespace {

constexpr char kCaption[] = "Quadrel";  // a name: the same in every language
// TRANSLATORS: told when the Hall of Fame's file is missing or cannot be read.
constexpr const char* kNoFileText = tavixunit::TextNoop("Generating new highscores data ..");
// TRANSLATORS: {0} is the Hall of Fame's file name; the blank before the comma is the game's own.
constexpr const char* kCannotSave = tavixunit::TextNoop("Could not open {0} , no highscore data will be saved..");
// Characters that would break a data line or the file's lines, and how they are written.
constexpr std::array<std::pair<char, const char*>, 6> kEscapes = {{
    {'%', "%25"},
    {'(', "%28"},
    {',', "%2C"},
    {')', "%29"},
    {'\r', "%0D"},
    {'\n', "%0A"},
}};
// Bounds of the check value's parts, chosen so that no sum leaves 32 bits.
constexpr int32_t kCheckModulus = 1000003;
constexpr int32_t kDecoyModulus = 46337;  // kDecoyModulus squared still fits in 32 bits
// The longest data line: "data(31," name "," motto "," and three numbers of up to 11 characters
// each, with every character of name and motto escaped to three.
constexpr size_t kEscapedLength = 3;
constexpr size_t kNumberLength = 11;  // "-2147483648"
constexpr size_t kLongestDataLine = std::char_traits<char>::length("data(31,") +
                                    kEscapedLength * (kNameLimit + kMottoLimit) + 2 + 3 * kNumberLength + 3;
static_assert(kLongestDataLine < tavixgui::kCallTextLength, "an entry's data line must read back whole");

struct State {
  std::array<Entry, kSlots> entries;
  int32_t count = 0;
  std::string last_name = kDefaultLastName;
  std::string last_motto = kDefaultLastMotto;
  std::mt19937 generator;
  bool generator_seeded = false;
  bool keep_file = false;  // the file is there but could not be read: saving would lose its entries
  std::string file = kHallOfFameFile;
};

State state;

Entry& Slot(int32_t slot) {
  assert(slot >= 1 && slot <= kSlots && "Hall of Fame slot off 1..31");
  return state.entries[slot - 1];
}

void ShowWarning(const std::string& text) { tavixunit::ShowMessageBox(kCaption, text, "OK", "!", "APPLICATION"); }

void TellCannotSave() { ShowWarning(tavixunit::FillIn(velmora::Tr(kCannotSave), {state.file})); }

std::string Escape(const std::string& text) {
  std::string result;
  for (char c : text) {
    const char* escaped = nullptr;
    for (const auto& [plain, code] : kEscapes) {
      if (c == plain) escaped = code;
    }
    if (escaped != nullptr) {
      result += escaped;
    } else {
      result.push_back(c);
    }
  }
  return result;
}

// The escaped text cut to at most `room` bytes without splitting an escape.
std::string FitEscaped(const std::string& text, size_t room) {
  std::string result;
  for (char c : text) {
    const std::string piece = Escape(std::string(1, c));
    if (result.size() + piece.size() > room) break;
    result += piece;
  }
  return result;
}

std::string Unescape(const std::string& text) {
  std::string result;
  for (size_t at = 0; at < text.size(); ++at) {
    bool replaced = false;
    if (text[at] == '%' && at + 3 <= text.size()) {
      for (const auto& [plain, code] : kEscapes) {
        if (tavixunit::EqualsIgnoreCase(text.substr(at, 3), code)) {
          result.push_back(plain);
          at += 2;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) result.push_back(text[at]);
  }
  return result;
}

int32_t RandomNumber() {
  if (!state.generator_seeded) {
    state.generator.seed(tavixunit::TickCount());
    state.generator_seeded = true;
  }
  return static_cast<int32_t>(state.generator() & 0x7FFFFFFF);
}

std::string TimeTextOf(int64_t m) {
  std::string text;
  if (m / 60000 != 0) {
    text += std::to_string(m / 60000) + ":";
    m %= 60000;
    if (m / 1000 < 10) text += "0";
  }
  if (m / 1000 != 0) {
    text += std::to_string(m / 1000) + ".";
    m %= 1000;
  }
  return text + std::to_string(m);
}

}  // namespace

// ---- File ---------------------------------------------------------------------------------------------

void LoadHallOfFame() {
  state.entries = {};
  state.count = 0;
  state.last_name = kDefaultLastName;
  state.last_motto = kDefaultLastMotto;
  tavixunit::FileReader file(state.file);
  std::string line;
  // A name or motto longer than a data line may be is cut like one.
  tavixunit::LineRead read = file.ReadLine(line, tavixgui::kCallTextLength);
  if (read == tavixunit::LineRead::kLine || read == tavixunit::LineRead::kLongLine) {
    state.last_name = Unescape(line);
    read = file.ReadLine(line, tavixgui::kCallTextLength);
  }
  if (read == tavixunit::LineRead::kLine || read == tavixunit::LineRead::kLongLine) {
    state.last_motto = Unescape(line);
    read = file.ReadLine(line, tavixgui::kCallTextLength);
  }
  for (; read == tavixunit::LineRead::kLine || read == tavixunit::LineRead::kLongLine;
       read = file.ReadLine(line, tavixgui::kCallTextLength)) {
    tavixgui::SplitCall(line);
    if (!tavixunit::EqualsIgnoreCase(tavixgui::CallField(1), "data")) continue;
    const int32_t slot = tavixgui::CallNumber(2);
    if (slot < 1 || slot > kSlots) continue;
    Slot(slot) = Entry{Unescape(tavixgui::CallField(3)), Unescape(tavixgui::CallField(4)), tavixgui::CallNumber(5),
                       tavixgui::CallNumber(6)};
    if (state.count < kSlots) ++state.count;
  }
  // Only a file that is not there at all may be written afresh: one that is there but could not
  // be read whole (a folder, no permission, a disk error) still holds entries we do not know.
  state.keep_file = file.Status() != tavixunit::FileStatus::kGood && file.Status() != tavixunit::FileStatus::kMissing;
  if (file.Status() != tavixunit::FileStatus::kGood) {
    state.entries = {};
    state.count = 0;
    state.last_name = kDefaultLastName;
    state.last_motto = kDefaultLastMotto;
    ShowWarning(velmora::Tr(kNoFileText));
  }
}

void SaveHallOfFame() {
  if (state.keep_file) {
    TellCannotSave();
    return;
  }
  // The reader looks at the first 1024 characters of a line only, so very long names and mottos
  // are shortened in the file: that keeps the time and the values after them readable.
  constexpr size_t kLine = tavixgui::kCallTextLength;
  std::string content = FitEscaped(state.last_name, kLine) + "\r\n" + FitEscaped(state.last_motto, kLine) + "\r\n";
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    const Entry& entry = Slot(slot);
    if (entry.name.empty()) continue;
    const int32_t check = CheckValue(entry.name, entry.motto, entry.time);
    const std::string head = std::string("data(") + tavixunit::NumberText(slot) + ",";
    const std::string tail = std::string(",") + tavixunit::NumberText(entry.time) + "," + tavixunit::NumberText(check) +
                             "," + tavixunit::NumberText(DecoyValue(check, RandomNumber())) + ")";
    const size_t room = kLine - head.size() - tail.size() - 1;
    const std::string name = FitEscaped(entry.name, room - std::min(Escape(entry.motto).size(), room / 2));
    const std::string motto = FitEscaped(entry.motto, room - name.size());
    content += head + name + "," + motto + tail + "\r\n";
  }
  if (!tavixunit::ReplaceFileContents(state.file, content)) TellCannotSave();
}

void SetHallOfFameFile(const std::string& file) { state.file = file; }

const std::string& HallOfFameFile() { return state.file; }

std::string EmptyHallOfFameFile() { return std::string(kDefaultLastName) + "\r\n" + kDefaultLastMotto + "\r\n"; }

// ---- Table ---------------------------------------------------------------------------------------------

int32_t QualifyingRank(int32_t time) {
  for (int32_t i = 1; i <= state.count; ++i) {
    // A slot left empty by a gap in the file is taken by any time.
    if (Slot(i).time == 0 || time < Slot(i).time) return i;
  }
  return state.count < kSlots ? state.count + 1 : 0;
}

void InsertEntry(const std::string& name, const std::string& motto, int32_t time) {
  const int32_t rank = QualifyingRank(time);
  if (rank == 0) return;
  for (int32_t j = kSlots - 1; j >= rank; --j) Slot(j + 1) = Slot(j);
  if (state.count < kSlots) ++state.count;
  Slot(rank) = Entry{name, motto, time, CheckValue(name, motto, time)};
}

// Callers outside the module may ask for any slot number: one off the table reads as empty.
const Entry& SlotEntry(int32_t slot) {
  static const Entry kNoEntry;
  return slot >= 1 && slot <= kSlots ? Slot(slot) : kNoEntry;
}

int32_t EntryCount() { return state.count; }

const std::string& LastName() { return state.last_name; }

const std::string& LastMotto() { return state.last_motto; }

void SetLastName(const std::string& name) { state.last_name = name; }

void SetLastMotto(const std::string& motto) { state.last_motto = motto; }

// ---- Values and texts -------------------------------------------------------------------------------------

int32_t CheckValue(const std::string& name, const std::string& motto, int32_t time) {
  int32_t sum = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const int32_t byte = static_cast<uint8_t>(name[i]);
    sum = (sum * 31 + byte * (static_cast<int32_t>(i % 7) + 1)) % kCheckModulus;
  }
  const int32_t name_length = static_cast<int32_t>(name.size() % 1000);
  const int32_t motto_length = static_cast<int32_t>(motto.size() % 1000);
  return sum + name_length * 7919 + motto_length * 104729 + (time / 7) % kCheckModulus;
}

int32_t DecoyValue(int32_t check, int32_t random) {
  const int32_t noise = (random % kDecoyModulus + kDecoyModulus) % kDecoyModulus;
  return (check % kDecoyModulus) * kDecoyModulus + noise;
}

std::string TimeText(int32_t milliseconds) {
  // Winning times are never negative; should one be, it is shown with a sign, not garbled.
  if (milliseconds < 0) return std::string("-").append(TimeTextOf(-int64_t{milliseconds}));
  return TimeTextOf(milliseconds);
}

std::string FitName(const std::string& name) { return name.substr(0, kNameLimit); }

std::string FitMotto(const std::string& motto) { return motto.substr(0, kMottoLimit); }

// ---- Module ------------------------------------------------------------------------------------------------

void ResetHallOfFame() { state = State{}; }

}  // namespace halloffame
