// The Settings window on the widget library's objects and GUI step.
#include "game/settings/settings_window.h"

#include <algorithm>
#include <iterator>

#include "game/play/actions.h"
#include "game/play/game_screen.h"
#include "game/settings/skin_choice.h"
#include "game/settings/tile_choice.h"
#include "gui/environment/contrast.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "platform/draw.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

constexpr char kWindowName[] = "settings_window";
constexpr char kWindowCaption[] = "Settings";
constexpr char kCloseControl[] = "wnd_exit";
constexpr char kTicked[] = "3";
constexpr char kUnticked[] = "1";
constexpr char kLabelSuffix[] = "_label";
constexpr char kKeptCaption[] = "Settings..";

// The window and its rows, in window pixels.
constexpr int32_t kX1 = 290;
constexpr int32_t kY1 = 40;
constexpr int32_t kX2 = 710;
constexpr int32_t kLeft = kX1 + 30;
constexpr int32_t kChoiceX1 = kX1 + 140;
constexpr int32_t kChoiceX2 = kX2 - 40;
constexpr int32_t kFirstRowY = kY1 + 55;
constexpr int32_t kChoiceRowHeight = 42;
constexpr int32_t kSwitchRowHeight = 34;
// The window grows with the switches' table: below the last switch come the tile set's rows, then
// the buttons.
constexpr int32_t kSwitchesY = kFirstRowY + 2 * kChoiceRowHeight + 8;
constexpr int32_t kTileRowsY = kSwitchesY + static_cast<int32_t>(std::size(kSwitches)) * kSwitchRowHeight + 6;
constexpr int32_t kY2 = kTileRowsY + kTileSetRowsHeight + 10 + 55;
static_assert(kY2 < 700, "the Settings window must keep above the button row");
constexpr int32_t kLabelGap = 12;  // between a check box and its label
constexpr int32_t kButtonsY = kY2 - 55;
constexpr int32_t kButtonGapInWindow = 12;

// What the window had when it was built, and the choice each drop-down held last: the popup list
// can give 0 or a line past the end, which the window does not take.
struct State {
  std::vector<std::string> skins;
  int32_t skin_line = 1;
  int32_t scale_line = 1;
};
State state;

std::string JoinedList(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
  return list;
}

int32_t ChoiceLine(const char* name) {
  int32_t line = 0;
  return tavixgui::ReadNumber(tavixgui::GetObjectValue(name), line) ? line : 0;
}

// A drop-down whose popup gave no line of the list shows the line it had before.
void KeepChoiceOnList(const char* name, int32_t& kept, int32_t count) {
  const int32_t line = ChoiceLine(name);
  if (line == kept) return;
  if (line >= 1 && line <= count) {
    kept = line;
    return;
  }
  tavixgui::SetObjectProperty(name, "VALUE", tu::NumberText(kept), 0);
  tavixgui::RedrawObject(name);
}

// A click on a label ticks its box, as a click on the box does.
void TickByLabel() {
  const std::string clicked = tavixgui::ActivatedName();
  for (const SettingSwitch& entry : kSwitches) {
    if (!tu::EqualsIgnoreCase(clicked, std::string(entry.box) + kLabelSuffix)) continue;
    const bool ticked = tavixgui::GetObjectValue(entry.box) == kTicked;
    tavixgui::SetObjectProperty(entry.box, "VALUE", ticked ? kUnticked : kTicked, 0);
    tavixgui::RedrawObject(entry.box);
    tavixgui::SetObjectProperty(clicked, "VALUE", "1", 0);
    tavixgui::ClearActivated();
  }
}

// Ok: the settings into the game and its file, the skin into the environment file and on screen.
void Keep() {
  const int32_t scale_before = Settings().scale;
  Settings() = SettingsOnWindow();
  // A new scale shows at once, as a new skin does.
  if (Settings().scale != scale_before) tu::SetWindowScale(Settings().scale);
  bool written = SaveSettings();
  const std::string& skin = state.skins[static_cast<size_t>(state.skin_line - 1)];
  if (skin != CurrentSkin()) {
    written = WriteEnvironmentSkin(skin) && written;
    ChangeSkin(skin);
  }
  // Another set goes on at once, as a skin does; a new skin above has put the chosen set on.
  if (Settings().tile_set != TileSetChosen()) SwitchTileSet(Settings().tile_set);
  if (!written) ShowSettingsNotKept();
}

}  // namespace

// ============================================================================================
// The window
// ============================================================================================
void BuildSettingsWindow(const GameSettings& settings, const std::vector<std::string>& skins, const std::string& skin) {
  state.skins = skins;
  const auto found = std::find(skins.begin(), skins.end(), skin);
  state.skin_line = found == skins.end() ? 1 : static_cast<int32_t>(found - skins.begin()) + 1;
  state.scale_line = std::clamp(settings.scale, kAutomaticScale, kLargestScale) + 1;

  tavixgui::ResetObjects(0);
  // The labels stand on the window's background: black where it reads there, else white.
  tavixgui::SetCaptionColour(
      tavixgui::ReadableTextColour(tu::MakeColour(0, 0, 0), tavixgui::SkinColour(tavixgui::kColourWindowBackground)),
      "comment");
  // Kept in the table, so that the step draws it again with its controls when it is clicked.
  tavixgui::CreateObject(kWindowName, "window", kWindowCaption, "", "", "", kX1, kY1, kX2, kY2);

  const auto choice = [](const std::string& label, const char* name, const std::string& list, int32_t line, int32_t y) {
    tavixgui::CreateObject(std::string(name) + kLabelSuffix, "comment", label, kWindowName, "", "", kLeft, y + 3, 0, 0);
    tavixgui::CreateObject(name, "dropdown", list, kWindowName, "", "", kChoiceX1, y, kChoiceX2, 0);
    tavixgui::SetObjectProperty(name, "VALUE", tu::NumberText(line), 0);
  };
  choice("Skin :", kSkinChoice, JoinedList(skins), state.skin_line, kFirstRowY);
  choice(std::string(kScaleCaption) + " :", kScaleChoice, kScaleList, state.scale_line, kFirstRowY + kChoiceRowHeight);

  int32_t y = kSwitchesY;
  for (const SettingSwitch& entry : kSwitches) {
    tavixgui::CreateObject(entry.box, "checkbox", settings.*entry.member ? kTicked : kUnticked, kWindowName, "", "",
                           kLeft, y, 0, 0);
    const int32_t label_x = tavixgui::GetObjectMetric(entry.box, "X2") + kLabelGap;
    const std::string comment = std::string(entry.box) + "_text";
    tavixgui::CreateObject(comment, "comment", entry.caption, kWindowName, "", "", label_x, y, 0, 0);
    // An invisible layer over the label takes its clicks for the box.
    tavixgui::CreateObject(std::string(entry.box) + kLabelSuffix, "layer", "1", kWindowName, "", "select", label_x, y,
                           tavixgui::GetObjectMetric(comment, "X2"), tavixgui::GetObjectMetric(comment, "Y2"));
    y += kSwitchRowHeight;
  }
  BuildTileSetRows(kWindowName, settings.tile_set, kLeft, kChoiceX2, kTileRowsY);

  tavixgui::CreateObject(kOkButton, "buttonc", "Ok", kWindowName, "", "", kChoiceX1, kButtonsY, 0, 0);
  tavixgui::CreateObject(kCancelButton, "buttonc", "Cancel", kWindowName, "", "",
                         tavixgui::GetObjectMetric(kOkButton, "X2") + kButtonGapInWindow, kButtonsY, 0, 0);
  tavixgui::RedrawAll();
  DrawTileSetPreview();
}

GameSettings SettingsOnWindow() {
  GameSettings settings = Settings();
  for (const SettingSwitch& entry : kSwitches) settings.*entry.member = tavixgui::GetObjectValue(entry.box) == kTicked;
  settings.scale = std::clamp(ChoiceLine(kScaleChoice), 1, kLargestScale + 1) - 1;
  settings.tile_set = TileSetOnWindow();
  return settings;
}

void ShowSettingsNotKept() {
  tu::ShowMessageBox(kKeptCaption,
                     std::string("The settings hold for this game, but ") + kSettingsFile + " or " +
                         tavixgui::kEnvironmentFile + " could not be written: they will be gone at the next start.",
                     "OK", "!", "APPLICATION");
}

bool ShowSettingsWindow() {
  std::vector<std::string> skins = WholeSkins(tavixgui::ResourcesPath());
  // The skin in use stays on the list even when its folder is no longer whole.
  if (!CurrentSkin().empty() && std::find(skins.begin(), skins.end(), CurrentSkin()) == skins.end()) {
    skins.push_back(CurrentSkin());
  }
  if (skins.empty()) skins.push_back(tavixgui::kDefaultSkin);
  BuildSettingsWindow(Settings(), skins, CurrentSkin());
  for (;;) {
    if (tu::NeedsRedraw()) {
      // Damage from another window: the screen behind and the window as it stands now.
      const GameSettings shown = SettingsOnWindow();
      const std::string skin = state.skins[static_cast<size_t>(state.skin_line - 1)];
      BuildScreen();
      BuildSettingsWindow(shown, skins, skin);
    }
    tavixgui::GuiStep();
    if (ButtonClicked(kOkButton)) {
      Keep();
      return true;
    }
    if (ButtonClicked(kCancelButton) || ButtonClicked(kCloseControl) ||
        tu::EqualsIgnoreCase(tavixgui::LastKey(), "ESCAPE")) {
      return false;
    }
    KeepChoiceOnList(kSkinChoice, state.skin_line, static_cast<int32_t>(state.skins.size()));
    KeepChoiceOnList(kScaleChoice, state.scale_line, kLargestScale + 1);
    KeepTileSetChoice(tu::EqualsIgnoreCase(tavixgui::ActivatedName(), kWindowName));
    TickByLabel();
  }
}

void ResetSettingsWindow() { state = State{}; }

}  // namespace velmora
