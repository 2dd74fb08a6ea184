// The whole skins of the resources folder, the environment file's skin line and the change of skin.
#include "game/settings/skin_choice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/play/game_screen.h"
#include "gui/environment/config_lines.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/text/splitters.h"
#include "picture/store.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

struct State {
  std::string current_skin;
};
State state;

constexpr char kSkinKey[] = "skin";

bool CarriableName(const std::string& name) {
  if (name.empty()) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '(' || c == ')' || c == ',' || c == '.' || static_cast<unsigned char>(c) < ' ';
  });
}

// The keys the widget library reads from the environment file; the first line with another key
// (an empty line too) ends its reading.
bool EnvironmentKey(const std::string& key) {
  for (const char* known :
       {"old_style_buttons", "transparent_window_regions", "screensaver_time", kSkinKey, "enviroment_path"}) {
    if (tavixunit::EqualsIgnoreCase(key, known)) return true;
  }
  return false;
}

}  // namespace

// ---- Skins on disk -------------------------------------------------------------------------------

bool IsWholeSkin(const std::string& folder) {
  // The colour and metric files too: a skin offered to the player must look as its makers meant.
  for (const char* file : {"colours.dat", "metrics.dat"}) {
    if (tavixunit::FileReader(folder + file).Status() != tavixunit::FileStatus::kGood) return false;
  }
  return tavixgui::IsWholeSkin(folder);
}

std::vector<std::string> WholeSkins(const std::string& resources) {
  std::vector<std::string> skins;
  std::error_code error;
  for (fs::directory_iterator it(resources, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (CarriableName(name) && tavixunit::IsFolder(resources + name) && IsWholeSkin(resources + name + "/")) {
      skins.push_back(name);
    }
  }
  std::sort(skins.begin(), skins.end());
  return skins;
}

// ---- Environment file ----------------------------------------------------------------------------

std::string EnvironmentWithSkin(const std::string& text, const std::string& skin) {
  const std::string skin_line = std::string(kSkinKey) + "(" + skin + ")";
  // The lines the widget library reads, and the last of them that names a skin (the one that wins).
  size_t start = 0;
  size_t skin_start = std::string::npos;
  size_t skin_end = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline;
    size_t content_end = end;
    if (content_end > start && text[content_end - 1] == '\r') --content_end;
    tavixgui::SplitLine(text.substr(start, std::min(content_end - start, tavixgui::kLineLength)));
    const std::string key = tavixgui::Token(1);
    if (!EnvironmentKey(key)) break;
    if (tavixunit::EqualsIgnoreCase(key, kSkinKey)) {
      skin_start = start;
      skin_end = content_end;
    }
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  if (skin_start != std::string::npos) {
    return text.substr(0, skin_start) + skin_line + text.substr(skin_end);
  }
  // First, so that the reading reaches it whatever the file holds; in the file's own line ending.
  const size_t first_newline = text.find('\n');
  const bool crlf = first_newline != std::string::npos && first_newline > 0 && text[first_newline - 1] == '\r';
  return skin_line + (crlf ? "\r\n" : "\n") + text;
}

bool WriteEnvironmentSkin(const std::string& skin) {
  std::string text;
  if (tavixunit::IsFolder(tavixgui::kEnvironmentFile)) return false;
  tavixunit::FileReader probe(tavixgui::kEnvironmentFile);
  if (probe.Status() != tavixunit::FileStatus::kMissing &&
      !tavixunit::ReadFileContents(tavixgui::kEnvironmentFile, tavixgui::kMaxConfigBytes, text)) {
    return false;  // a file we cannot read whole is not ours to rewrite
  }
  return tavixunit::ReplaceFileContents(tavixgui::kEnvironmentFile, EnvironmentWithSkin(text, skin));
}

// ---- Skin in use ---------------------------------------------------------------------------------

const std::string& CurrentSkin() { return state.current_skin; }
void SetCurrentSkin(const std::string& skin) { state.current_skin = skin; }

void ChangeSkin(const std::string& skin) {
  // The new skin's pictures can be larger than the old ones and would reach into the tile sheet
  // below them: the store starts empty, as at program start, and takes the sheet again after.
  qim::ResetPictureStore();
  SetCurrentSkin(tavixgui::StartGui(skin));
  LoadTileSheet();
}

void ResetSkinChoice() { state = State{}; }

}  // namespace velmora
