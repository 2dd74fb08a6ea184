// The player's own choices: one small text file of name(value) lines in the game folder, beside the
// Hall of Fame. The skin is not here: it stays in the environment file, where the widget library
// reads it. Every setting has a default that keeps the game as it always played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// ---- Settings ----------------------------------------------------------------------------------------
constexpr char kSettingsFile[] = "settings.nfo";
constexpr int32_t kAutomaticScale = 0;  // the largest whole scale that fits the screen
constexpr int32_t kLargestScale = 3;

struct GameSettings {
  bool sound_on_start = true;        // sound(on|off): the sound switch as the game starts
  bool solvable_deals = false;       // solvable_deals(on|off): redeal until the board can be cleared
  bool pause_on_focus_loss = false;  // pause_on_focus_loss(on|off): pause when the window loses the focus
  bool quick_hands = false;          // quick_hands(on|off): keep a click made while a pick is shown
  int32_t scale = kAutomaticScale;   // scale(auto|1|2|3): how large each canvas pixel is on screen
  bool full_screen = false;          // full_screen(on|off): start (and stay) in full screen
  bool operator==(const GameSettings&) const = default;
};

GameSettings& Settings();  // the settings the game runs with now

// Reads `file` into Settings(): defaults for whatever is missing or bad. Returns one line per refused
// value ("settings.nfo: scale(9) refused, 'auto' kept"); unknown names and a missing, empty or
// unreadable file are taken quietly.
std::vector<std::string> LoadSettings(const std::string& file = kSettingsFile);
// Writes Settings() to `file` beside and renames; false when it could not be written.
bool SaveSettings(const std::string& file = kSettingsFile);
std::string SettingsText(const GameSettings& settings);  // the file's content for `settings`

// ---- Module --------------------------------------------------------------------------------------
void ResetSettings();  // every setting back to its default

}  // namespace velmora
