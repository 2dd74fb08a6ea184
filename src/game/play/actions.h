// The game's actions, one table: each row names an action once, with its button in the row (or
// none), its keys (or none), whether it counts as help, and the function that does it. The button
// row, the keys of the board screen, the Tab walk (the row's order) and the keys' help text are all
// built from the table, so a new button or key is one more row.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/language.h"

namespace velmora {

// ---- Keys ----------------------------------------------------------------------------------------
// Whether Control must be up or down with the key; kDown wants Shift up and kDownWithShift Shift
// down, so that Control-Shift-Z is not Control-Z.
enum class ControlKey { kAny, kUp, kDown, kDownWithShift };

struct ActionKey {
  int32_t code = 0;                       // the platform's key code ('H', kVkF3 ...); 0: no key
  ControlKey control = ControlKey::kAny;  // letters want Control up, so Control-Z is not Z
  const char* name = "";                  // as the help shows it: "H", "Control-Z", "F11"
};

// ---- Actions -------------------------------------------------------------------------------------
enum class AfterAction {
  kRebuild,   // the screen is built again and the turn is over
  kTurnOver,  // the action drew what it changed; the turn is over
  kGoOn,      // the turn goes on to the board's clicks
};

struct Action {
  const char* name;                          // the action's name, and its button's object name
  const char* caption;                       // the button's English caption; nullptr: no button in the row
  ActionKey key;                             // its key, if any
  ActionKey other_key;                       // a second key, if any
  bool help;                                 // counts as help: a game won after it is assisted
  AfterAction after;                         // what the turn does once it ran
  bool (*run)();                             // does it; true when it took effect
  bool (*asked)() = nullptr;                 // another way it is asked for this step (none: nullptr)
  const char* (*shown_caption)() = nullptr;  // the English caption as it stands now, when it changes
  const char* summary = "";                  // one line for the keys' help, in English
};

std::span<const Action> Actions();                  // the whole table, the row's buttons in row order
const Action* FindAction(const std::string& name);  // nullptr when no row has that name
std::string ButtonCaption(const Action& action);    // the caption the button shows now, translated

// ---- Buttons ---------------------------------------------------------------------------------------
constexpr char kSoundButton[] = "sound";
// The sound button's captions, in English: the button is as wide as the caption it is made with,
// so both have one length. The game goes by the sound's state, never by the caption shown.
// TRANSLATORS: the sound button while the sound is on; the button keeps the width this caption
// gives it, so make it as long as "Sound OFF"'s translation (the trailing space is for that).
constexpr const char* kSoundOnCaption = tavixunit::TextNoop("Sound ON ");
// TRANSLATORS: the sound button while the sound is off; as long as "Sound ON "'s translation.
constexpr const char* kSoundOffCaption = tavixunit::TextNoop("Sound OFF");
// The one reader of a button's value: true when the button (or the close control) was clicked, and
// then puts it back at rest.
bool ButtonClicked(const std::string& name);
// Makes the row's buttons from (x, y), left to right, each kButtonGap after the last; gives the x
// after the last one.
int32_t CreateButtonRow(int32_t x, int32_t y);
bool IsRowButton(const std::string& name);  // the object is one of the row's buttons
std::string FirstRowButton();               // where Tab goes after the last stop

// ---- Turn --------------------------------------------------------------------------------------------
// The actions asked for this step, by a button, a key or another way, each run in the table's order;
// a help that took effect marks the game assisted. True when the turn is over.
bool RunAskedActions();
// Runs one action by its name as its button would (the stuck box's shuffle, for one); true when it
// took effect.
bool RunAction(const std::string& name);

// ---- Help ----------------------------------------------------------------------------------------
std::string KeysHelpText();  // one line per key of the table, translated: "  H          frame a pair that can leave"

}  // namespace velmora
