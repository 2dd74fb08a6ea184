// The player's settings file.
#include "game/settings/settings.h"

#include <array>
#include <string>

#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

constexpr size_t kLargestSettingsFile = 16 * 1024;  // a few lines; anything larger is not ours
constexpr int32_t kMostLines = 200;

struct State {
  GameSettings settings;
};
State state;

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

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
  if (word.size() == 1 && word[0] >= '1' && word[0] <= '0' + kLargestScale) {
    scale = word[0] - '0';
    return true;
  }
  return false;
}

std::string ScaleText(int32_t scale) { return scale == kAutomaticScale ? "auto" : tavixunit::NumberText(scale); }

// One name(value) line into `settings`; false when the name is ours but the value is not good.
bool ReadSettingLine(const std::string& name, const std::string& value, GameSettings& settings) {
  if (name == kScaleFileName) return ReadScale(value, settings.scale);
  for (const SettingSwitch& entry : kSwitches) {
    if (name == entry.file_name) return ReadSwitch(value, settings.*entry.member);
  }
  return true;  // a name of a later build: kept quietly out of the way
}

std::string KeptText(const std::string& name, const GameSettings& settings) {
  if (name == kScaleFileName) return ScaleText(settings.scale);
  for (const SettingSwitch& entry : kSwitches) {
    if (name == entry.file_name) return OnOff(settings.*entry.member);
  }
  return "";
}

}  // namespace

GameSettings& Settings() { return state.settings; }

std::vector<std::string> LoadSettings(const std::string& file) {
  std::vector<std::string> refused;
  GameSettings settings;
  tavixunit::FileReader reader(file);
  if (!reader.IsOpen() || reader.Size() > static_cast<int64_t>(kLargestSettingsFile)) {
    state.settings = settings;
    return refused;
  }
  std::string line;
  for (int32_t k = 0; k < kMostLines; ++k) {
    const tavixunit::LineRead read = reader.ReadLine(line);
    if (read == tavixunit::LineRead::kEnd || read == tavixunit::LineRead::kFailed) break;
    if (read == tavixunit::LineRead::kLongLine) continue;
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    const std::string name = Lower(Trimmed(line.substr(0, open)));
    const std::string value = Trimmed(line.substr(open + 1, close - open - 1));
    if (!ReadSettingLine(name, value, settings)) {
      refused.push_back(file + ": " + name + "(" + value + ") refused, '" + KeptText(name, settings) + "' kept");
    }
  }
  state.settings = settings;
  return refused;
}

std::string SettingsText(const GameSettings& settings) {
  std::string text;
  for (const SettingSwitch& entry : kSwitches) {
    text += std::string(entry.file_name) + "(" + OnOff(settings.*entry.member) + ")\n";
  }
  text += std::string(kScaleFileName) + "(" + ScaleText(settings.scale) + ")\n";
  return text;
}

bool SaveSettings(const std::string& file) {
  return tavixunit::ReplaceFileContents(file, SettingsText(state.settings));
}

void ResetSettings() { state = State{}; }

}  // namespace velmora
