// The Settings window on the widget library's objects and GUI step.
#include "game/settings/settings_window.h"

#include <algorithm>
#include <iterator>

#include "game/play/actions.h"
#include "game/play/game_screen.h"
#include "game/settings/skin_choice.h"
#include "game/settings/tile_choice.h"
#include "game/text.h"
#include "gui/environment/contrast.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

constexpr char kWindowName[] = "settings_window";
// TRANSLATORS: the Settings window's title.
constexpr const char* kWindowCaption = tu::TextNoop("Settings");
constexpr char kCloseControl[] = "wnd_exit";
constexpr char kTicked[] = "3";
constexpr char kUnticked[] = "1";
constexpr char kLabelSuffix[] = "_label";
// TRANSLATORS: the caption of a message box about the settings.
constexpr const char* kKeptCaption = tu::TextNoop("Settings..");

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
constexpr int32_t kChoiceRows = 3;  // the skin, the scale and the language
constexpr int32_t kSwitchesY = kFirstRowY + kChoiceRows * kChoiceRowHeight + 8;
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
  std::vector<std::string> languages;  // the language drop-down's lines: "" (the desktop's), then codes
  int32_t skin_line = 1;
  int32_t scale_line = 1;
  int32_t language_line = 1;
};
State state;

std::string JoinedList(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
  return list;
}

// The scale drop-down's lines, in the order of the scales from kAutomaticScale.
std::string ScaleList() {
  // TRANSLATORS: a line of the Scale drop-down: the largest scale that fits the screen. No comma.
  return std::string(Tr("Automatic")) + ",1x,2x,3x";
}

// The language drop-down: the desktop's language first, then every language offered to players;
// a setting that is none of these (the tests' pseudo language) stays on the list as it is.
std::vector<std::string> LanguageLines(const std::string& chosen) {
  std::vector<std::string> codes = {""};
  for (const tu::LanguageInfo& language : tu::Languages()) {
    if (language.offered) codes.push_back(language.code);
  }
  if (std::find(codes.begin(), codes.end(), chosen) == codes.end()) codes.push_back(chosen);
  return codes;
}

std::string LanguageLineText(const std::string& code) {
  if (code.empty()) {
    const tu::LanguageInfo* desktop = tu::FindLanguage(tu::DesktopLanguage());
    // TRANSLATORS: the first line of the Language drop-down; {0} is the name of the desktop's
    // language ("Deutsch"). No comma.
    return tu::FillIn(Tr("Desktop ({0})"), {desktop != nullptr ? tu::LanguageName(*desktop) : "English"});
  }
  const tu::LanguageInfo* language = tu::FindLanguage(code);
  return language != nullptr ? tu::LanguageName(*language) : code;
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
  const std::string language_before = Settings().language;
  Settings() = SettingsOnWindow();
  // Another language shows at once too: the caller rebuilds the screen, which takes its texts anew.
  if (Settings().language != language_before) ApplyLanguageSetting();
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
  state.languages = LanguageLines(settings.language);
  state.language_line = static_cast<int32_t>(
      std::find(state.languages.begin(), state.languages.end(), settings.language) - state.languages.begin() + 1);

  tavixgui::ResetObjects(0);
  // The labels stand on the window's background: black where it reads there, else white.
  tavixgui::SetCaptionColour(
      tavixgui::ReadableTextColour(tu::MakeColour(0, 0, 0), tavixgui::SkinColour(tavixgui::kColourWindowBackground)),
      "comment");
  // Kept in the table, so that the step draws it again with its controls when it is clicked.
  tavixgui::CreateObject(kWindowName, "window", Tr(kWindowCaption), "", "", "", kX1, kY1, kX2, kY2);

  const auto choice = [](const std::string& label, const char* name, const std::string& list, int32_t line, int32_t y) {
    tavixgui::CreateObject(std::string(name) + kLabelSuffix, "comment", label, kWindowName, "", "", kLeft, y + 3, 0, 0);
    tavixgui::CreateObject(name, "dropdown", list, kWindowName, "", "", kChoiceX1, y, kChoiceX2, 0);
    tavixgui::SetObjectProperty(name, "VALUE", tu::NumberText(line), 0);
  };
  // TRANSLATORS: this label and the next two stand left of their drop-downs: about 100 pixels.
  choice(Tr("Skin :"), kSkinChoice, JoinedList(skins), state.skin_line, kFirstRowY);
  choice(Tr("Scale :"), kScaleChoice, ScaleList(), state.scale_line, kFirstRowY + kChoiceRowHeight);
  std::vector<std::string> language_lines;
  for (const std::string& code : state.languages) language_lines.push_back(LanguageLineText(code));
  choice(Tr("Language :"), kLanguageChoice, JoinedList(language_lines), state.language_line,
         kFirstRowY + 2 * kChoiceRowHeight);

  int32_t y = kSwitchesY;
  for (const SettingSwitch& entry : kSwitches) {
    tavixgui::CreateObject(entry.box, "checkbox", settings.*entry.member ? kTicked : kUnticked, kWindowName, "", "",
                           kLeft, y, 0, 0);
    const int32_t label_x = tavixgui::GetObjectMetric(entry.box, "X2") + kLabelGap;
    const std::string comment = std::string(entry.box) + "_text";
    tavixgui::CreateObject(comment, "comment", Tr(entry.caption), kWindowName, "", "", label_x, y, 0, 0);
    // An invisible layer over the label takes its clicks for the box.
    tavixgui::CreateObject(std::string(entry.box) + kLabelSuffix, "layer", "1", kWindowName, "", "select", label_x, y,
                           tavixgui::GetObjectMetric(comment, "X2"), tavixgui::GetObjectMetric(comment, "Y2"));
    y += kSwitchRowHeight;
  }
  BuildTileSetRows(kWindowName, settings.tile_set, kLeft, kChoiceX2, kTileRowsY);

  tavixgui::CreateObject(kOkButton, "buttonc", Tr("Ok"), kWindowName, "", "", kChoiceX1, kButtonsY, 0, 0);
  tavixgui::CreateObject(kCancelButton, "buttonc", Tr("Cancel"), kWindowName, "", "",
                         tavixgui::GetObjectMetric(kOkButton, "X2") + kButtonGapInWindow, kButtonsY, 0, 0);
  tavixgui::RedrawAll();
  DrawTileSetPreview();
}

GameSettings SettingsOnWindow() {
  GameSettings settings = Settings();
  for (const SettingSwitch& entry : kSwitches) settings.*entry.member = tavixgui::GetObjectValue(entry.box) == kTicked;
  settings.scale = std::clamp(ChoiceLine(kScaleChoice), 1, kLargestScale + 1) - 1;
  settings.tile_set = TileSetOnWindow();
  if (!state.languages.empty()) settings.language = state.languages[static_cast<size_t>(state.language_line - 1)];
  return settings;
}

void ShowSettingsNotKept() {
  const std::string text = tu::FillIn(
      // TRANSLATORS: {0} and {1} are the names of two files.
      Tr("The settings hold for this game, but {0} or {1} could not be written: they will be gone at the next start."),
      {kSettingsFile, tavixgui::kEnvironmentFile});
  tu::ShowMessageBox(Tr(kKeptCaption), text, "OK", "!", "APPLICATION");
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
    KeepChoiceOnList(kLanguageChoice, state.language_line, static_cast<int32_t>(state.languages.size()));
    KeepTileSetChoice(tu::EqualsIgnoreCase(tavixgui::ActivatedName(), kWindowName));
    TickByLabel();
  }
}

void ResetSettingsWindow() { state = State{}; }

}  // namespace velmora
