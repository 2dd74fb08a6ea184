// TavixGUI's GUI step: a program calls GuiStep once per turn of its loop; the step reads the
// pointer and at most one key, answers the hot keys and lets the object under the pointer react
// to a click (hover and pressed looks, a text box edit, the main window's drag, a new VALUE). The
// program reads what happened from VALUE texts ("4": a button was clicked) or ActivatedName.
//
// Hot keys: F1 switches the keyboard language, F2 the text boxes' editor, F5 redraws the screen,
// F12 asks before closing, Tab moves the focus and Space or Enter activates the focused object.
// After the screen-saver delay with the pointer still (and no activity the program noted), the
// screen saver runs until the pointer moves or a key is pressed, and gives the screen back as it was.
//
// A still step paces the program: it waits up to the idle sleep (GUI setting 4, 10 ms), ending
// early when input arrives. With blocking idle on, it instead waits until input arrives or the
// next due time (the screen saver's start, a wake-up the program asked for), so a program that does
// nothing between steps costs no processor time while nobody uses it.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Step --------------------------------------------------------------------------------------
void GuiStep();                                 // one turn: pointer, key, hovered object
bool PollPointer();                             // true when the pointer moved since the last step
void ActivateFocused(const std::string& name);  // the named object takes this step's click, as from the keyboard
std::string LastKey();                          // the key the last step read ("" none)

// ---- Idle waiting --------------------------------------------------------------------------------
void SetBlockingIdle(bool on);  // off at start: still steps wait the idle sleep
bool BlockingIdle();
// A blocking step returns after at most ms from now (a clock to update, a caret to blink); the
// request holds until a step has waited that long. Negative: no request.
void WakeStepWithin(int32_t ms);

// ---- Screen saver ----------------------------------------------------------------------------------
constexpr char kScreenSaverLogo[] = "qmell";  // the resources folder's logo picture
// Runs until the pointer moves or a key is pressed; the logo moves about a black screen. The
// screen, the pointer, the current folder and the picture store's load position come back as
// they were. Without the logo file the screen stays black.
void ScreenSaver();
// Something the program does on screen for a watcher (a move it plays itself) counts as a move of
// the pointer: the screen saver's delay starts again at the next still step.
void NoteActivity();

// ---- Module --------------------------------------------------------------------------------------
void ResetGuiStep();  // program start: nothing counted, blocking idle off, no key
// The activity mark's colour in the lower right corner, 0 before the first mark (for tests).
uint32_t ActivityMarkColour();

}  // namespace tavixgui
