// Where the program runs. The game opens its pictures and sounds and writes its Hall of Fame, saved
// game, environment file and logs by plain names in the current folder. Started inside a game
// folder (the build's, as ./run.sh does) it stays there; otherwise it runs in the player's own
// folder, made on the first start, in which links lead to the installed read-only game data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// ---- Start of the program ------------------------------------------------------------------------
constexpr int32_t kRunGame = -1;  // EnterGameFolder's answer when the program goes on

// The one call at the top of main: reads the command line ("--help", "--version"; anything else
// prints the help on standard error and gives 2) and enters the game folder. Gives kRunGame when
// the program goes on, otherwise the exit code to end with. A player's folder that cannot be made
// or written is reported (a message box and one line on standard error) and the program goes on in
// the installed data folder, where saving fails with the game's own messages. The help and the
// report are in the desktop's language, from the catalogues of the game folder found, in UTF-8.
int32_t EnterGameFolder(int argc, const char* const* argv);

// ---- Command line ----------------------------------------------------------------------------------
enum class CommandLine { kRun, kHelp, kVersion, kWrongUse };
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);  // without the program name
std::string HelpText();     // the usage text, translated (in the text code page), ending in a line feed
std::string VersionText();  // "velmora 0.1\n"

// ---- Folders ---------------------------------------------------------------------------------------
// A game folder holds the tile sheet "ancient" (a link to it counts when it leads to a file).
bool IsGameFolder(const std::string& folder);
// $XDG_DATA_HOME/velmora when that variable is an absolute path, else ~/.local/share/velmora;
// "" when no home folder is known.
std::string PlayerFolder();
// Where the installed data may be: beside the program (../share/velmora, so a moved install tree
// works), then the data folder of the install prefix the program was built for.
std::vector<std::string> DataFolderCandidates(const std::string& program_path);
std::string FindDataFolder(const std::vector<std::string>& candidates);  // first game folder; "" for none
// Makes the folder when missing, checks that files can be written in it and links each entry of
// `data` into it ("" data: none). Entries the player has of their own are left alone; a link that
// leads elsewhere is pointed at `data` again. "" on success, else why the folder cannot be used.
std::string PreparePlayerFolder(const std::string& folder, const std::string& data);

// The program's own file, read from the system; tests put another in ("" restores the real one).
void SetProgramPath(const std::string& path);
void ResetUserFolderModule();

}  // namespace velmora
