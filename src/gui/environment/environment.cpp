// The environment module's state, the numbered settings and the GUI clipboard.
#include "gui/environment/environment.h"

#include <array>
#include <cstdio>

#include "gui/environment/cursors.h"
#include "gui/environment/environment_internal.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/text/text_memory.h"
#include "platform/errors.h"
#include "platform/folders.h"

namespace tavixgui {

namespace {

// Setting n has its default at index n - 1, so setting 3 starts at 220. The fifth entry reaches
// the text memory through ResetEnvironment.
constexpr std::array<int32_t, kGuiSettings> kSettingDefaults = {2, 11, 220, 10, kDefaultFastTextThreshold, 0, 0, 1};
// In milliseconds: 5 minutes at the 60000 per minute that the environment file's value is
// multiplied by.
constexpr uint32_t kDefaultScreensaverTime = 300000;
constexpr int32_t kDefaultDragPause = 10;

struct State {
  // Evaluated each time a State is built, so a reset takes the folder that is current at that
  // moment. StartGui later stores it again with a closing slash.
  std::string start_folder = tavixunit::CurrentFolder();
  std::string resources_path;
  std::string environment_skin;
  uint32_t screensaver_time = kDefaultScreensaverTime;
  bool screensaver_disabled = false;
  bool old_style_buttons = false;
  // Settings 1..7; setting 5 lives in the text memory, which reads it at every suggestion; setting 8
  // is transparent_regions.
  std::array<int32_t, kGuiSettings> settings = kSettingDefaults;
  bool transparent_regions = true;
  bool advanced_text_editor = true;
  bool text_box_chaining = false;
  std::string gui_clipboard;
  StartupPlaces startup_places;
};

State state;

}  // namespace

// ---- Settings ------------------------------------------------------------------------------------

int32_t GuiSetting(int32_t number) {
  // Settings 8 and 5 are answered before the array is indexed, because their slots there do not
  // follow later changes.
  if (number == kSettingTransparentRegions) return state.transparent_regions ? 1 : 0;
  if (number == kSettingFastTextThreshold) return FastTextThreshold();
  if (number < 1 || number > kGuiSettings) return 0;
  return state.settings[static_cast<size_t>(number - 1)];
}

void SetGuiSetting(int32_t number, int32_t value) {
  if (number == kSettingTransparentRegions) {
    // Only 1 switches the regions on; 0, 2 or -1 switch them off.
    state.transparent_regions = value == 1;
  } else if (number == kSettingFastTextThreshold) {
    SetFastTextThreshold(value);
  } else if (number >= 1 && number < kGuiSettings) {
    state.settings[static_cast<size_t>(number - 1)] = value;
  }
}

// ---- Environment ---------------------------------------------------------------------------------

const std::string& ResourcesPath() { return state.resources_path; }
// The reference follows later setters and resets, so a caller that needs the old text must copy
// it, as StartGui does.
const std::string& StartFolder() { return state.start_folder; }
const std::string& EnvironmentSkin() { return state.environment_skin; }
uint32_t ScreensaverTime() { return state.screensaver_time; }
bool ScreensaverDisabled() { return state.screensaver_disabled; }
void SetScreensaverDisabled(bool disabled) { state.screensaver_disabled = disabled; }
bool TransparentRegions() { return state.transparent_regions; }
bool OldStyleButtons() { return state.old_style_buttons; }
int32_t DragPause() { return kDefaultDragPause; }
bool AdvancedTextEditor() { return state.advanced_text_editor; }
void SetAdvancedTextEditor(bool advanced) { state.advanced_text_editor = advanced; }
bool TextBoxChaining() { return state.text_box_chaining; }
void SetTextBoxChaining(int32_t on) { state.text_box_chaining = on == 1; }

// ---- The program's places -----------------------------------------------------------------------

void SetStartupPlaces(const StartupPlaces& places) { state.startup_places = places; }
// The resources search takes its data folders from here, so the places must be set before StartGui
// runs.
const StartupPlaces& CurrentStartupPlaces() { return state.startup_places; }

// ---- GUI clipboard -------------------------------------------------------------------------------

const std::string& GuiClipboard() { return state.gui_clipboard; }
// Changes the module's own copy only; StartGui fills it once from the system clipboard.
void SetGuiClipboard(const std::string& text) { state.gui_clipboard = text; }

// ---- Inside the module ---------------------------------------------------------------------------

namespace internal {

void FailInputOutput(const std::string& what, const std::string& path) {
  tavixunit::ReportFatalError(
      {"tavixgui", "", "TavixGUI: " + what + ": " + path, "", "", tavixunit::kInputOutputErrorExit});
}

// Returns to the caller, which goes on with the defaults it set before reading.
void ReportNotAFile(const std::string& path) {
  tavixunit::ReportError({"tavixgui", "", "TavixGUI: not a regular file, read as missing: " + path, "", ""});
}

// The path needs its closing slash: cursor files and skin names are appended to it directly.
void SetResourcesPath(const std::string& path) { state.resources_path = path; }
void SetStartFolder(const std::string& folder) { state.start_folder = folder; }
// An empty name means none was chosen, and StartGui then puts the default skin here.
void SetEnvironmentSkin(const std::string& skin) { state.environment_skin = skin; }
void SetScreensaverTime(uint32_t ms) { state.screensaver_time = ms; }
void SetOldStyleButtons(bool on) { state.old_style_buttons = on; }
void SetTransparentRegionsOn() { state.transparent_regions = true; }

}  // namespace internal

// ---- Module --------------------------------------------------------------------------------------

void ResetEnvironment() {
  // Also drops the resources path, the clipboard text and the start-up places, which must be set
  // again before another start.
  state = State{};
  // The threshold lives outside State, so the assignment above cannot restore it; setting 5 is
  // index 4.
  SetFastTextThreshold(kSettingDefaults[kSettingFastTextThreshold - 1]);
}

}  // namespace tavixgui
