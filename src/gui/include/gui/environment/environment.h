// TavixGUI's environment: the numbered GUI settings, the resources folder and the environment
// file "enviroment.nfo" (spelt so on purpose: existing installations have it), the start-up
// sequence that enters the skin, the language indicator and the GUI's own clipboard text.
//
// Folder texts end in "/" and file names are formed by appending a relative name without a
// separator, so a folder written without its "/" in the environment file is used as written.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Settings ------------------------------------------------------------------------------------
// 1 pause between input polls (ms), 2 polls a Shift/Control press stays latched, 3 text-cursor
// blink period (polls), 4 pause after a GUI step with a still mouse (ms), 5 fast-text threshold,
// 6 and 7 mouse x and y at the last GUI step, 8 transparent window regions (1 on, 0 off).
constexpr int32_t kGuiSettings = 8;
constexpr int32_t kSettingPollPause = 1;
constexpr int32_t kSettingLatchPolls = 2;
constexpr int32_t kSettingBlinkPolls = 3;
constexpr int32_t kSettingStepPause = 4;
constexpr int32_t kSettingFastTextThreshold = 5;
constexpr int32_t kSettingMouseX = 6;
constexpr int32_t kSettingMouseY = 7;
constexpr int32_t kSettingTransparentRegions = 8;

int32_t GuiSetting(int32_t number);                 // 0 for a number outside 1..8
void SetGuiSetting(int32_t number, int32_t value);  // 8: 1 turns the regions on, anything else off

// ---- Environment ---------------------------------------------------------------------------------
const std::string& ResourcesPath();    // the resources folder as its candidate was written; "" until found
const std::string& StartFolder();      // the current folder at start-up, ending in "/"
const std::string& EnvironmentSkin();  // the skin the environment file names; "" when none
uint32_t ScreensaverTime();            // ms of mouse idleness before the screen saver; 0 = never
bool ScreensaverDisabled();            // the GUI step's switch; off at start
void SetScreensaverDisabled(bool disabled);
bool TransparentRegions();  // whether start-up shapes the main window from the skin
bool OldStyleButtons();     // set by the environment file; nothing draws differently for it
int32_t DragPause();        // ms between the steps of the main window's drag loop (10)
bool AdvancedTextEditor();  // the text boxes' editor choice: true = advanced (the start value)
void SetAdvancedTextEditor(bool advanced);
bool TextBoxChaining();               // off at start
void SetTextBoxChaining(int32_t on);  // 1 on, anything else off

// ---- GUI clipboard -------------------------------------------------------------------------------
const std::string& GuiClipboard();
void SetGuiClipboard(const std::string& text);

// ---- Module --------------------------------------------------------------------------------------
void ResetEnvironment();          // this file's state back to program start
void ResetGuiEnvironmentState();  // the whole library back to program start (tests call it in set-up)

}  // namespace tavixgui
