// The scale option, the settings read at start-up, full screen and the instructions picture.
#include "game/play/screen_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/files/user_folder.h"
#include "game/play/game_screen.h"
#include "game/settings/settings.h"
#include "game/settings/settings_window.h"
#include "game/text.h"
#include "gui/environment/skin.h"
#include "gui/objects/objects.h"
#include "platform/language.h"
#include "platform/scale.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

struct State {
  int32_t command_line_scale = 0;
};

State state;

// A whole number and nothing else; false for "", "2x", "1.5". Numbers beyond 32 bits are taken as
// the largest (or smallest) 32-bit one: far too large is still a scale, the largest that fits.
bool ReadWholeNumber(const char* text, int32_t& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(text, &end, 10);
  if (*end != '\0' || end == text || !std::isdigit(static_cast<unsigned char>(end[-1]))) return false;
  value = static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));  // ERANGE saturates too
  return true;
}

}  // namespace

int32_t TakeScaleOption(int& argc, char** argv) {
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    const char* value = nullptr;
    if (std::strcmp(argv[k], "--scale") == 0) {
      value = k + 1 < argc ? argv[++k] : "";
    } else if (std::strncmp(argv[k], "--scale=", 8) == 0) {
      value = argv[k] + 8;
    } else {
      argv[kept++] = argv[k];
      continue;
    }
    int32_t scale = 0;
    if (!ReadWholeNumber(value, scale)) {
      std::fprintf(stderr, "velmora: --scale needs a whole number (1 to %d), not '%s'\n", tu::kLargestWindowScale,
                   value);
      return 2;
    }
    if (scale < 1) {
      std::fprintf(stderr, "velmora: --scale %d is no scale; scale 1 used\n", scale);
      scale = 1;
    }
    // A scale larger than the screen takes is reported when the window opens, where the screen is known.
    state.command_line_scale = scale;
  }
  argc = kept;
  argv[argc] = nullptr;
  return kRunGame;
}

int32_t CommandLineScale() { return state.command_line_scale; }

void PrepareScreen() {
  for (const std::string& line : LoadSettings()) std::fprintf(stderr, "%s\n", line.c_str());
  // Before anything is shown: the player's language, else the desktop's, with the catalogues of
  // the game folder the game runs in (its locale/, or the player's folder's link to it).
  ApplyLanguageSetting();
  tu::RequestWindowScale(state.command_line_scale != 0 ? state.command_line_scale : Settings().scale);
}

void CreateMaximiseControl() {
  // Between the minimise and close areas, over the picture the frame draws there.
  const std::string minimise = "wnd_minimize";
  const std::string close = "wnd_exit";
  if (tavixgui::GetObjectValue(minimise).empty() || tavixgui::GetObjectValue(close).empty()) return;
  const int32_t x1 = tavixgui::GetObjectMetric(minimise, "X2") + 2;
  const int32_t x2 = tavixgui::GetObjectMetric(close, "X1") - 2;
  if (x2 <= x1) return;
  tavixgui::CreateObject(kMaximiseControl, "layer", "1", "", "", "SELECT", x1,
                         tavixgui::GetObjectMetric(minimise, "Y1"), x2, tavixgui::GetObjectMetric(minimise, "Y2"));
}

void ShowFullScreen(bool on) {
  tu::SetFullScreen(on, tavixgui::SkinColour(1));
  if (Settings().full_screen != on) {
    Settings().full_screen = on;
    if (!SaveSettings()) ShowSettingsNotKept();
  }
  tu::RequestFullRedraw();
}

void RestoreFullScreen() {
  if (Settings().full_screen) tu::SetFullScreen(true, tavixgui::SkinColour(1));
}

bool SwitchFullScreen() {
  ShowFullScreen(!tu::FullScreen());
  return true;
}

bool MaximiseClicked() {
  if (!tu::EqualsIgnoreCase(tavixgui::ActivatedName(), kMaximiseControl)) return false;
  tavixgui::ClearActivated();
  return true;
}

std::string InstructionsPicture() {
  const std::string& language = tu::CurrentLanguage();
  if (language == "en") return kInstructionsPicture;
  const std::string own = "instructions-" + language + ".jpg";
  std::error_code error;
  return std::filesystem::is_regular_file(own, error) ? own : kInstructionsPicture;
}

void ResetScreenOptions() { state = State{}; }

}  // namespace velmora
