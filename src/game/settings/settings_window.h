// The Settings window: a window of the skin, built of the widget library's own objects and driven by
// its GUI step, where the player chooses the skin and the game's settings. Ok keeps the choices
// (the settings file and the environment file written, a new skin, scale, tile set or language put
// on at once); Cancel, Escape and the window's close control leave everything as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings/settings.h"

namespace velmora {

// ---- The window --------------------------------------------------------------------------------------
// Object names of the window's controls, for the tests and the e2e script.
constexpr char kSkinChoice[] = "settings_skin";
constexpr char kScaleChoice[] = "settings_scale";
constexpr char kLanguageChoice[] = "settings_language";  // "Desktop (...)", then each language offered
constexpr char kOkButton[] = "settings_ok";
constexpr char kCancelButton[] = "settings_cancel";

// The check boxes are the switches' table's (settings.h): one box and its label per row.

// Shows the window over the screen and runs it until it is closed; true when Ok kept the choices.
// The caller rebuilds its screen afterwards (its objects are gone).
bool ShowSettingsWindow();
// Builds and draws the window from `settings` with the skins offered and the one chosen.
void BuildSettingsWindow(const GameSettings& settings, const std::vector<std::string>& skins, const std::string& skin);
GameSettings SettingsOnWindow();  // what the window's controls show now
// The box that tells the settings hold for this game only: a file could not be written (Ok, F11).
void ShowSettingsNotKept();

// ---- Module --------------------------------------------------------------------------------------
void ResetSettingsWindow();  // no window built

}  // namespace velmora
