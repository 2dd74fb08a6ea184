// The player's settings file.
#include "game/settings/settings.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/text.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

// A few lines are ours; the player may add their own, and a file this large is read all the same.
constexpr size_t kLargestSettingsFile = 1024 * 1024;

// The one settings object: loading and resetting assign into it, so a reference from Settings()
// stays valid and sees the new values.
struct State {
  GameSettings settings;
};
State state;

// Changes the letters A to Z only; other bytes, such as those of UTF-8 letters, pass through.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Spaces and tabs only: a line end counts as text here, so callers take it off first.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// On false `on` keeps its value, which is the one LoadSettings then reports as kept.
bool ReadSwitch(const std::string& value, bool& on) {
  const std::string word = Lower(value);
  if (word == "on" || word == "1" || word == "yes" || word == "true") {
    on = true;
    return true;
  }
  if (word == "off" || word == "0" || word == "no" || word == "false") {
    on = false;
    return true;
  }
  return false;
}

bool ReadScale(const std::string& value, int32_t& scale) {
  const std::string word = Lower(value);
  if (word == "auto" || word == "0") {
    scale = kAutomaticScale;
    return true;
  }
  // One digit only: with a kLargestScale of 3, "2" gives 2, while "4" and "02" are refused. The
  // test holds only while kLargestScale is at most 9.
  if (word.size() == 1 && word[0] >= '1' && word[0] <= '0' + kLargestScale) {
    scale = word[0] - '0';
    return true;
  }
  return false;
}

// Unlike the other values, the name keeps its case as written.
bool ReadTileSet(const std::string& value, std::string& tile_set) {
  if (!IsTileSetName(value)) return false;
  tile_set = value;
  return true;
}

// An empty value is accepted: "language()" is how the desktop's language is stored.
bool ReadLanguage(const std::string& value, std::string& language) {
  const std::string code = Lower(value);
  if (!IsLanguageSetting(code)) return false;
  language = code;
  return true;
}

std::string ScaleText(int32_t scale) { return scale == kAutomaticScale ? "auto" : tavixunit::NumberText(scale); }

// One name(value) line into `settings`; false when the name is ours but the value is not good.
bool ReadSettingLine(const std::string& name, const std::string& value, GameSettings& settings) {
  if (name == kScaleFileName) return ReadScale(value, settings.scale);
  if (name == kTileSetFileName) return ReadTileSet(value, settings.tile_set);
  if (name == kLanguageFileName) return ReadLanguage(value, settings.language);
  // A switch needs only its entry in kSwitches to be read, recognised and written. A setting of
  // another type needs its own branch here, in IsSettingName and in SettingValueText, and an add()
  // in SettingsTextKeeping.
  for (const SettingSwitch& entry : kSwitches) {
    if (name == entry.file_name) return ReadSwitch(value, settings.*entry.member);
  }
  return true;  // a name of a later build: kept quietly out of the way
}

// Must know the same names as SettingsTextKeeping adds: one missing here would pass for the
// player's own line, and every save would append it again.
bool IsSettingName(const std::string& name) {
  if (name == kScaleFileName || name == kTileSetFileName || name == kLanguageFileName) return true;
  return std::any_of(std::begin(kSwitches), std::end(kSwitches),
                     [&name](const SettingSwitch& entry) { return name == entry.file_name; });
}

// A setting's value as the file writes it ("" for the desktop's language, and for a name that is
// not ours).
std::string SettingValueText(const std::string& name, const GameSettings& settings) {
  if (name == kScaleFileName) return ScaleText(settings.scale);
  if (name == kTileSetFileName) return settings.tile_set;
  if (name == kLanguageFileName) return settings.language;
  for (const SettingSwitch& entry : kSwitches) {
    if (name == entry.file_name) return OnOff(settings.*entry.member);
  }
  return "";
}

// The lines of a text, each with its line end ("\n" or "\r\n"; the last may have none).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // "a\nb" gives "a\n" and "b", and an empty text no lines; joined again, the pieces are the text
  // unchanged.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::string StripLineEnd(const std::string& line) {
  size_t size = line.size();
  while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r')) --size;
  return line.substr(0, size);
}

struct SettingLine {
  bool ok = false;    // the line has the name(value) form
  std::string name;   // lower case, trimmed
  std::string value;  // trimmed
};

SettingLine ParseLine(const std::string& raw) {
  const std::string line = StripLineEnd(raw);
  // The first "(" and the last ")" count, so "a(b(c))" has the value "b(c)"; text after the last
  // ")" is ignored. "(x)" is a good line with an empty name, which then passes as an unknown one.
  const size_t open = line.find('(');
  const size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return {true, Lower(Trimmed(line.substr(0, open))), Trimmed(line.substr(open + 1, close - open - 1))};
}

// "line 4", "lines 2 and 7", "lines 2, 5, 9 and 3 more": the lines that are no name(value) lines.
std::string LineNumbersText(const std::vector<int32_t>& numbers) {
  constexpr size_t kShown = 5;
  std::string text = numbers.size() == 1 ? "line " : "lines ";
  const size_t shown = std::min(numbers.size(), kShown);
  for (size_t k = 0; k < shown; ++k) {
    // " and " stands before the last number only when all are shown: two give "2 and 7", while
    // seven give five with commas, then " and 2 more".
    if (k > 0) text += k + 1 == shown && numbers.size() <= kShown ? " and " : ", ";
    text += tavixunit::NumberText(numbers[k]);
  }
  if (numbers.size() > kShown)
    text += " and " + tavixunit::NumberText(static_cast<int32_t>(numbers.size() - kShown)) + " more";
  // Ends in a comma because LoadSettings puts " skipped" after it.
  return text + (numbers.size() == 1 ? " is" : " are") + " no name(value) line" + (numbers.size() == 1 ? "," : "s,");
}

enum class FileRead { kRead, kMissing, kTooLarge, kUnreadable };

// The whole file into `text`, opened once: missing is told apart from one that cannot be read.
FileRead ReadSettingsFile(const std::string& file, std::string& text) {
  text.clear();
  tavixunit::FileReader reader(file);
  if (reader.Status() == tavixunit::FileStatus::kMissing) return FileRead::kMissing;
  if (!reader.IsOpen()) return FileRead::kUnreadable;
  // Checked before the buffer is made, so an oversized file costs no memory.
  if (reader.Size() > static_cast<int64_t>(kLargestSettingsFile)) return FileRead::kTooLarge;
  text.resize(static_cast<size_t>(reader.Size()));
  // Cuts the text to the count read, so no zero bytes of the first resize stay at its end.
  text.resize(reader.ReadBlock(text.data(), text.size()));
  if (reader.Status() != tavixunit::FileStatus::kGood) return FileRead::kUnreadable;
  return FileRead::kRead;
}

}  // namespace

// Changes made through the reference live in memory until SaveSettings writes them.
GameSettings& Settings() { return state.settings; }

// The comparison is exact, so ReadLanguage lowers the code first.
bool IsLanguageSetting(const std::string& code) {
  if (code.empty() || code == kPseudoLanguage) return true;
  const std::span<const tavixunit::LanguageInfo> languages = tavixunit::Languages();
  return std::any_of(languages.begin(), languages.end(), [&code](const tavixunit::LanguageInfo& language) {
    return language.offered && code == language.code;
  });
}

std::string ApplyLanguageSetting() {
  // The catalogues are found by a whole path: the game may enter another folder later.
  std::string folder = tavixunit::CurrentFolder();
  // "/games/" becomes "/games", but the root "/" stays, as it would otherwise be empty.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return ChooseLanguage(Settings().language, folder.empty() ? "." : folder);
}

bool IsTileSetName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == ' ') return false;
  // Brackets would upset the name(value) form, and slashes and dots would let the name be a path.
  // The cast keeps bytes above 127 from counting as negative, and so as control characters, where
  // char is signed.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == '(' || c == ')' || c == ',' || c == '.' || static_cast<unsigned char>(c) < ' ';
  });
}

std::vector<std::string> LoadSettings(const std::string& file) {
  std::vector<std::string> messages;
  // Defaults come first, so each early return below leaves them in force.
  state.settings = GameSettings{};
  std::string text;
  switch (ReadSettingsFile(file, text)) {
    case FileRead::kMissing: return messages;
    case FileRead::kTooLarge:
      messages.push_back(file + " is larger than " + tavixunit::NumberText(kLargestSettingsFile / 1024) +
                         " KiB: not read, the defaults are used");
      return messages;
    case FileRead::kUnreadable: messages.push_back(file + " could not be read: the defaults are used"); return messages;
    case FileRead::kRead: break;
  }
  // Filled apart from the live settings and stored whole at the end. A refused value leaves what
  // an earlier line gave: scale(2), then scale(9), reports '2' kept.
  GameSettings settings;
  std::vector<int32_t> not_understood;
  int32_t number = 0;
  for (const std::string& line : Lines(text)) {
    ++number;
    const SettingLine setting = ParseLine(line);
    if (!setting.ok) {
      // Blank lines and # lines pass without a message. The first test also guarantees that the
      // trimmed line has a character to index.
      if (!Trimmed(StripLineEnd(line)).empty() && Trimmed(line)[0] != '#') not_understood.push_back(number);
      continue;
    }
    if (!ReadSettingLine(setting.name, setting.value, settings)) {
      messages.push_back(file + ": " + setting.name + "(" + setting.value + ") refused, '" +
                         SettingValueText(setting.name, settings) + "' kept");
    }
  }
  if (!not_understood.empty()) messages.push_back(file + ": " + LineNumbersText(not_understood) + " skipped");
  state.settings = settings;
  return messages;
}

std::string SettingsText(const GameSettings& settings) { return SettingsTextKeeping("", settings); }

std::string SettingsTextKeeping(const std::string& old_text, const GameSettings& settings) {
  std::string text;
  std::vector<std::string> written;
  for (const std::string& line : Lines(old_text)) {
    const SettingLine setting = ParseLine(line);
    if (!setting.ok || !IsSettingName(setting.name)) {
      text += line;  // the player's own line, byte for byte
    } else {
      // A rewritten line keeps its CR LF; one without any line end gets "\n".
      const bool crlf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
      // A setting written twice has both lines rewritten with the same value, so the next load
      // gets it whichever comes last.
      text += setting.name + "(" + SettingValueText(setting.name, settings) + (crlf ? ")\r\n" : ")\n");
      written.push_back(setting.name);
    }
  }
  // Without this, the first added setting would join a last line that has no line end. With scale
  // 2, "scale(1)\r\nnote" becomes "scale(2)\r\nnote\n" before the settings it lacks are added.
  if (!text.empty() && text.back() != '\n') text += "\n";
  const auto add = [&](const std::string& name) {
    if (std::find(written.begin(), written.end(), name) == written.end()) {
      text += name + "(" + SettingValueText(name, settings) + ")\n";
    }
  };
  for (const SettingSwitch& entry : kSwitches) add(entry.file_name);
  add(kScaleFileName);
  add(kTileSetFileName);
  add(kLanguageFileName);
  return text;
}

bool SaveSettings(const std::string& file) {
  // The player's own lines stay; a file that is there but cannot be read whole is left as it is.
  std::string old_text;
  // Read anew at each save, so lines the player added while the game ran survive, though values
  // edited there for known settings are overwritten. A missing file gives an empty text, hence a
  // full new file.
  const FileRead read = ReadSettingsFile(file, old_text);
  if (read != FileRead::kRead && read != FileRead::kMissing) return false;
  return tavixunit::ReplaceFileContents(file, SettingsTextKeeping(old_text, state.settings));
}

// Memory only: the settings file keeps its values until the next save.
void ResetSettings() { state = State{}; }

}  // namespace velmora
