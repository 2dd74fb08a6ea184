// TavixGUI's start-up: the search for the resources folder, the entry into the skin and the
// library operations around them (language indicator, statistics log, background painting).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavixgui {

// ---- Start-up ------------------------------------------------------------------------------------
constexpr char kEnvironmentFile[] = "enviroment.nfo";
constexpr char kDefaultSkin[] = "skin1";

// Where the program keeps what the start-up looks for, given once before StartGui: the installed
// data folders searched for "Resources/" after the current folder (in order, each ending in "/";
// the first is the one named when none is found), the page that offers the Resources folder for
// download and the makers' address named when no browser can be started.
struct StartupPlaces {
  std::vector<std::string> data_folders;
  std::string download_address;
  std::string makers_address;
};
void SetStartupPlaces(const StartupPlaces& places);
const StartupPlaces& CurrentStartupPlaces();

// The folders searched for the resources, in order: the current folder's "Resources/" (or the
// environment file's enviroment_path, as written), then the program's data folders.
std::vector<std::string> ResourcesCandidates();
// Reads the environment file of the current folder and finds the resources folder. Without one it
// tells the user where the folder belongs, opens the download page (or names the address), waits
// 3 seconds and ends the program with exit code 1.
std::string FindResourcesFolder();
// Enters the skin (empty or "default": the environment file's, else "skin1"; a missing skin, or a
// folder that is not a whole skin, falls back to "skin1", else to the first whole skin by name, after
// one message), reads its colours, metrics and pictures, shapes the main window when transparent
// regions are on, and gives the skin actually entered. The current folder is the same before and
// after. No skin that can be entered (one message names what is missing), a start folder that
// cannot be entered again, or a file that cannot be read ends the program with the input/output
// error.
std::string StartGui(const std::string& skin);

// ---- Language indicator --------------------------------------------------------------------------
void ShowLanguage(const std::string& language);  // "ENGLISH" or "GREEK" (any case): the flag in the lower right corner

// ---- Library operations the game does not call ---------------------------------------------------
std::string GuiVersion();                   // "0.6999.10"
int32_t WidthShare(int32_t a, int32_t b);   // a * (window width div b); 0 when b <= 0
int32_t HeightShare(int32_t a, int32_t b);  // a * (window height div b); 0 when b <= 0
void WriteGuiStatistics();                  // appends the session lines to "TavixGUI_stats.dat"
bool CheckSoundCodec();                     // sound needs nothing installed here: always true, asks nothing
// 0 clears the window, 1 paints the desktop background, 3 "back1.jpg" when present and the window
// is at most 1280 wide (else a black-to-blue gradient), 4 "back1.jpg" at (1, 1).
void PaintBackground(int32_t mode);

}  // namespace tavixgui
