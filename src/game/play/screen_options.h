// How the game sits on the screen: the scale from the command line or the settings, full screen
// (F11 or the title bar's maximise control, kept in the settings), the maximise control itself,
// and the instructions picture of the player's language.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// ---- Command line ---------------------------------------------------------------------------------
// Takes "--scale N" (or "--scale=N") out of the arguments, so the rest reads as before. N below 1
// is refused on standard error and 1 taken; a non-number ends with exit code 2. Gives kRunGame
// (user_folder.h) when the program goes on, else the exit code.
int32_t TakeScaleOption(int& argc, char** argv);
int32_t CommandLineScale();  // 0 when none was given

// ---- Start-up --------------------------------------------------------------------------------------
// Before the window opens: the settings file is read (refused values reported on standard error),
// the language of the texts chosen, and the window's scale requested: the command line's, else the
// setting.
void PrepareScreen();

// ---- Full screen ---------------------------------------------------------------------------------
constexpr char kMaximiseControl[] = "wnd_maximize";
void CreateMaximiseControl();  // the area over the title bar's maximise picture
void ShowFullScreen(bool on);  // switches, keeps the choice in the settings file
void RestoreFullScreen();      // at start: as the settings say
bool SwitchFullScreen();       // the F11 action: full screen on or off (the screen is rebuilt on the next turn)
bool MaximiseClicked();        // the maximise control was clicked this step (put back at rest)

// ---- Pictures ------------------------------------------------------------------------------------
// The instructions picture to draw: the game data generator made "instructions-LANG.jpg" for each
// language it had the game's catalogue of. The chosen language's when the game folder (the
// current folder) holds it, else the English "instructions.jpg".
constexpr char kInstructionsPicture[] = "instructions.jpg";
std::string InstructionsPicture();

// ---- Module ----------------------------------------------------------------------------------------
void ResetScreenOptions();

}  // namespace velmora
