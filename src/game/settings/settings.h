// The player's own choices: one small text file of name(value) lines in the game folder, beside the
// Hall of Fame. The skin is not here: it stays in the environment file, where the widget library
// reads it. Every setting has a default that keeps the game as it always played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings/tile_sets.h"
#include "platform/language.h"

namespace velmora {

// ---- Settings ----------------------------------------------------------------------------------------
constexpr char kSettingsFile[] = "settings.nfo";
constexpr int32_t kAutomaticScale = 0;  // the largest whole scale that fits the screen
constexpr int32_t kLargestScale = 3;

// The defaults are the switches' table's (below); a static check holds the two together.
struct GameSettings {
  bool sound_on_start = true;              // the sound switch as the game starts
  bool solvable_deals = false;             // redeal until the board can be cleared
  bool pause_on_focus_loss = false;        // pause when the window loses the focus
  bool quick_hands = false;                // keep a click made while a pick is shown
  int32_t scale = kAutomaticScale;         // scale(auto|1|2|3): how large each canvas pixel is on screen
  bool full_screen = false;                // start (and stay) in full screen
  bool show_path = true;                   // draw the line that joins a pair as it leaves
  bool gravity = false;                    // new games: tiles fall down their column to close a gap
  std::string tile_set = kDefaultTileSet;  // tiles(name): the game's own set or a folder of tilesets/
  std::string language;                    // language(code): the texts' language; "" the desktop's
  bool operator==(const GameSettings&) const = default;
};

// ---- The switches ------------------------------------------------------------------------------------
// Every on/off setting, one row each: the file's reader and writer, the Settings window's check
// boxes and the README's table all come from (or are checked against) this table. A new switch is
// one row and its member above.
struct SettingSwitch {
  const char* file_name;  // its line in the file: file_name(on|off)
  const char* caption;    // its label in the Settings window (translated there) and the README's table
  const char* box;        // the Settings window's check box object
  bool GameSettings::*member;
  bool default_on;
  const char* meaning;  // what it does, as the README's table says
};
inline constexpr SettingSwitch kSwitches[] = {
    // TRANSLATORS: this caption and the six below are check boxes' labels in the Settings window,
    // about 330 pixels wide at most (the longest English one is 250).
    {"sound", tavixunit::TextNoop("Sound on at start"), "settings_sound", &GameSettings::sound_on_start, true,
     "the sound switch as the game starts"},
    {"solvable_deals", tavixunit::TextNoop("Solvable deals only"), "settings_solvable", &GameSettings::solvable_deals,
     false, "deal only boards that can be cleared"},
    {"pause_on_focus_loss", tavixunit::TextNoop("Pause when the window loses the focus"), "settings_pause",
     &GameSettings::pause_on_focus_loss, false, "the clock stops while you are elsewhere"},
    {"quick_hands", tavixunit::TextNoop("Quick hands"), "settings_quick", &GameSettings::quick_hands, false,
     "a click made while a picked tile is shown is kept"},
    {"full_screen", tavixunit::TextNoop("Start in full screen"), "settings_full_screen", &GameSettings::full_screen,
     false, "start (and stay) in full screen"},
    {"show_path", tavixunit::TextNoop("Show the path of a pair"), "settings_show_path", &GameSettings::show_path, true,
     "the line that joins a pair is drawn while it leaves"},
    {"gravity", tavixunit::TextNoop("Gravity (from the next new game)"), "settings_gravity", &GameSettings::gravity,
     false, "after a pair leaves, the tiles above it fall down their column; taken up by the next new game"},
};
// A switch's default here and in GameSettings agree: SettingsTable.TheReadmeTableMatchesTheSwitches
// holds them together (GameSettings holds a string, which not every compiler builds at compile time).

// The tile set, a name: the game's own set (tile_sets.h) or a folder of the player's tilesets/.
constexpr char kTileSetFileName[] = "tiles";
// A name a tiles(...) line and the Settings window's list can carry, and that stays a folder's name
// inside tilesets/: no "/", "\\", "(", ")", ",", "." (so no ".."), control character or leading blank.
bool IsTileSetName(const std::string& name);

// The scale, the one setting that is not a switch.
constexpr char kScaleFileName[] = "scale";
constexpr char kScaleCaption[] = "Scale";  // its name in the README's table; the window's label is "Scale :"

// The language of the texts: "" for the desktop's (tavixunit::DesktopLanguage), else the code of
// a language offered to players (tavixunit::Languages), or the pseudo language of the tests.
constexpr char kLanguageFileName[] = "language";
constexpr char kPseudoLanguage[] = "qps";
bool IsLanguageSetting(const std::string& code);  // a code a language(...) line may hold
// Chooses the settings' language for the game's texts and the libraries' own, from the current
// folder's locale/ (the game folder's): at start once the settings are read, and when the Settings
// window's Ok changes it. Gives the language chosen ("de"; the desktop's for "").
std::string ApplyLanguageSetting();

GameSettings& Settings();  // the settings the game runs with now

// Reads `file` into Settings(): the lines that parse, defaults for whatever is missing or bad.
// Returns the lines to tell: one per refused value ("settings.nfo: scale(9) refused, 'auto' kept"),
// one naming the lines that are no name(value) lines, or one when the file is there but cannot be
// read (a folder, a pipe, too large). Unknown names, blank lines, "#" lines and a missing file are
// taken quietly.
std::vector<std::string> LoadSettings(const std::string& file = kSettingsFile);
// Writes Settings() to `file` beside and renames, keeping the player's own lines (comments, names
// of other builds) as they are; false, with the file untouched, when it cannot be read whole or
// written.
bool SaveSettings(const std::string& file = kSettingsFile);
std::string SettingsText(const GameSettings& settings);  // a new file's content for `settings`
// `old_text` with our lines rewritten for `settings`, every other line kept, missing ones added.
std::string SettingsTextKeeping(const std::string& old_text, const GameSettings& settings);

// ---- Module --------------------------------------------------------------------------------------
void ResetSettings();  // every setting back to its default

}  // namespace velmora
