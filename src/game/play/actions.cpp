// The table of the game's actions, the button row made from it, and the turn that runs what was asked.
#include "game/play/actions.h"

#include <algorithm>
#include <array>

#include "game/engine/savegame.h"
#include "game/files/saved_game.h"
#include "game/play/assist.h"
#include "game/play/demo.h"
#include "game/play/game_flow.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/pause.h"
#include "game/play/screen_options.h"
#include "game/play/statistics_window.h"
#include "game/settings/settings_window.h"
#include "game/text.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "picture/jpeg.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

constexpr char kClickedValue[] = "4";  // a button's value once it was clicked
constexpr int32_t kKeyColumn = 14;     // where the help's descriptions start

// ---- What the actions do -------------------------------------------------------------------------

bool DealNew() {
  PlayGameSound("gong.wav");
  NewGame();
  return true;
}

bool SaveToFile() {
  PlayGameSound("multipop.wav");
  SaveGame(kSaveGameFile);
  return true;
}

bool LoadFromFile() {
  // The clock moves even when the file then cannot be loaded.
  SetStartTime(ClockNow() - kLoadPenalty);
  PlayGameSound("multipop.wav");
  EndRecordedGame();
  // A restart of a loaded game goes back to the board loaded, with the load's three minutes.
  if (LoadGame(kSaveGameFile)) KeepFirstBoard(kLoadPenalty);
  BeginRecordedGame(true);
  return true;
}

const char* SoundCaption() { return SoundOn() ? kSoundOnCaption : kSoundOffCaption; }

bool SwitchSound() {
  SetSoundOn(!SoundOn());
  tavixgui::SetObjectProperty(kSoundButton, "EXTRA1", Tr(SoundCaption()), 0);
  tavixgui::RedrawObject(kSoundButton);
  return true;
}

bool ShowInstructions() {
  PlayGameSound("multipop.wav");
  qim::DrawJpegFile(InstructionsPicture(), 1, 1);
  tu::SetTextCursor(0, tu::WindowHeight() - 60);
  tu::WriteCentredLine(Tr("(Any key to continue)"));
  tu::WaitKey();
  return true;
}

bool OpenStatistics() {
  if (ShowStatisticsWindow() == StatisticsExit::kDailyDeal) PlayDailyDeal();
  return true;
}

bool ShowHighScores() {
  PlayGameSound("multipop.wav");
  // The list leads on to the player's own record.
  // TRANSLATORS: a line under the Hall of Fame's list; T is the key, whatever the language.
  const std::string key = tu::UpperCase(halloffame::ShowHallOfFame(Tr("T for your statistics")));
  if (key == "T" || key == "F4") OpenStatistics();
  return true;
}

bool ShowAbout() {
  PlayGameSound("gong.wav");
  tu::ShowMessageBox("Velmora..", AboutText(PlayTime()) + "\n" + DealText(), "OK", "", "APPLICATION");
  return true;
}

bool EndGame() { ExitGame(); }

bool OpenSettings() { return ShowSettingsWindow(); }

bool RestartDeal() { return RestartGame(); }

// ---- The table -------------------------------------------------------------------------------------
using tu::kVkControl;
constexpr ActionKey kNoKey{};

// The stated eight first, in their order; then the helps and Settings, which end the row (it has no
// room for Restart's button, so R alone asks for it). Actions
// without a caption have no button. Captions and summaries are translated where they are shown.
const std::array<Action, 19> kActions = {{
    // TRANSLATORS: this and the next ten are the captions of the eleven buttons in one row under
    // the board, which is 1,000 pixels wide: keep each about as short as the English. The
    // lower-case texts beside them are the keys' lines of --help.
    {"new", tu::TextNoop("New"), kNoKey, kNoKey, false, AfterAction::kRebuild, DealNew, nullptr, nullptr,
     tu::TextNoop("deal a new game")},
    {kSoundButton, kSoundOnCaption, kNoKey, kNoKey, false, AfterAction::kGoOn, SwitchSound, nullptr, SoundCaption,
     tu::TextNoop("switch the sounds")},
    {"save", tu::TextNoop("Save Game"), kNoKey, kNoKey, false, AfterAction::kRebuild, SaveToFile, nullptr, nullptr,
     tu::TextNoop("save the game")},
    {"load", tu::TextNoop("Load Game"), kNoKey, kNoKey, false, AfterAction::kRebuild, LoadFromFile, nullptr, nullptr,
     tu::TextNoop("load the saved game")},
    {"instructions", tu::TextNoop("Instructions"), kNoKey, kNoKey, false, AfterAction::kRebuild, ShowInstructions,
     nullptr, nullptr, tu::TextNoop("show the instructions")},
    {"highscores", tu::TextNoop("Hall of Fame"), kNoKey, kNoKey, false, AfterAction::kRebuild, ShowHighScores, nullptr,
     nullptr, tu::TextNoop("show the Hall of Fame")},
    {"about", tu::TextNoop("About"), kNoKey, kNoKey, false, AfterAction::kRebuild, ShowAbout, nullptr, nullptr,
     tu::TextNoop("about the game")},
    {"exit", tu::TextNoop("Exit"), kNoKey, kNoKey, false, AfterAction::kTurnOver, EndGame, nullptr, nullptr,
     tu::TextNoop("end the game")},
    {"hint",
     tu::TextNoop("Hint"),
     {'H', ControlKey::kUp, "H"},
     kNoKey,
     true,
     AfterAction::kTurnOver,
     ShowHint,
     nullptr,
     nullptr,
     tu::TextNoop("frame a pair that can leave the board; again for the next")},
    {"undo",
     tu::TextNoop("Undo"),
     {'Z', ControlKey::kDown, "Control-Z"},
     kNoKey,
     true,
     AfterAction::kTurnOver,
     UndoLastPair,
     nullptr,
     nullptr,
     tu::TextNoop("take the last pair (or shuffle) back")},
    {"shuffle",
     tu::TextNoop("Shuffle"),
     {'S', ControlKey::kUp, "S"},
     kNoKey,
     true,
     AfterAction::kTurnOver,
     ShuffleTiles,
     nullptr,
     nullptr,
     tu::TextNoop("rearrange the tiles left so that a pair can go")},
    {"settings",
     tu::TextNoop("Settings"),
     {tu::kVkF1 + 2, ControlKey::kAny, "F3"},
     kNoKey,
     false,
     AfterAction::kRebuild,
     OpenSettings,
     nullptr,
     nullptr,
     tu::TextNoop("open the Settings window")},
    {"pause",
     nullptr,
     {'P', ControlKey::kAny, "P"},
     kNoKey,
     false,
     AfterAction::kTurnOver,
     PauseGame,
     PauseOnFocusLoss,
     nullptr,
     tu::TextNoop("pause: the board hidden, the clock stopped")},
    {"full_screen",
     nullptr,
     {tu::kVkF1 + 10, ControlKey::kAny, "F11"},
     kNoKey,
     false,
     AfterAction::kTurnOver,
     SwitchFullScreen,
     MaximiseClicked,
     nullptr,
     tu::TextNoop("full screen on or off")},
    {"statistics",
     nullptr,
     {'T', ControlKey::kUp, "T"},
     {tu::kVkF1 + 3, ControlKey::kAny, "F4"},
     false,
     AfterAction::kRebuild,
     OpenStatistics,
     nullptr,
     nullptr,
     tu::TextNoop("open the Statistics window: your record in every mode")},
    {"daily",
     nullptr,
     {tu::kVkF1 + 5, ControlKey::kAny, "F6"},
     kNoKey,
     false,
     AfterAction::kRebuild,
     PlayDailyDeal,
     nullptr,
     nullptr,
     tu::TextNoop("deal today's daily deal, the same for every player")},
    {"demo",
     nullptr,
     {'D', ControlKey::kUp, "D"},
     kNoKey,
     true,
     AfterAction::kTurnOver,
     StartDemo,
     nullptr,
     nullptr,
     tu::TextNoop("the game plays the board itself, a pair every 0.8 s; any key or click stops it")},
    {"redo",
     nullptr,
     {'Y', ControlKey::kDown, "Control-Y"},
     {'Z', ControlKey::kDownWithShift, "Control-Shift-Z"},
     true,
     AfterAction::kTurnOver,
     RedoLastStep,
     nullptr,
     nullptr,
     tu::TextNoop("put back what Undo took, the newest first")},
    {"restart",
     nullptr,
     {'R', ControlKey::kUp, "R"},
     kNoKey,
     false,
     AfterAction::kRebuild,
     RestartDeal,
     nullptr,
     nullptr,
     tu::TextNoop("play this deal again from its first board (asks when pairs were played)")},
}};

bool KeyPressed(const ActionKey& key) {
  if (key.code == 0 || tavixgui::LastKey().empty() || tu::LastKeyCode() != key.code) return false;
  // Asked only once the key matched: the query takes the press out of the typed keys.
  switch (key.control) {
    case ControlKey::kUp: return !tu::KeyDown(kVkControl);
    case ControlKey::kDown: return tu::KeyDown(kVkControl) && !tu::HeldWithLastKey(tu::kVkShift);
    // Both modifiers as they were held when the key went down: the key may be read late.
    case ControlKey::kDownWithShift: return tu::HeldWithLastKey(kVkControl) && tu::HeldWithLastKey(tu::kVkShift);
    case ControlKey::kAny: break;
  }
  return true;
}

bool Asked(const Action& action) {
  return (action.caption != nullptr && ButtonClicked(action.name)) || KeyPressed(action.key) ||
         KeyPressed(action.other_key) || (action.asked != nullptr && action.asked());
}

// A rebuilt screen forgot the focus: a button the keyboard pressed gets it back with its dotted
// frame, so that Tab goes on from it. After a click the walk starts from the first button, as
// before.
void KeepButtonFocus(const std::string& name, bool by_keyboard) {
  if (!by_keyboard || !IsRowButton(name)) return;
  tavixgui::FocusObject(name);
  tavixgui::DrawFocusFrame();
}

// Runs the action; true when it took effect. A key or click acts once.
bool Run(const Action& action) {
  const bool took_effect = action.run();
  if (action.help && took_effect) MarkAssisted();
  tu::SetLastKeyCode(0);
  tavixgui::ClearActivated();
  return took_effect;
}

}  // namespace

// ============================================================================================
// Actions
// ============================================================================================
std::span<const Action> Actions() { return kActions; }

const Action* FindAction(const std::string& name) {
  const auto found = std::find_if(kActions.begin(), kActions.end(),
                                  [&name](const Action& action) { return tu::EqualsIgnoreCase(name, action.name); });
  return found == kActions.end() ? nullptr : &*found;
}

std::string ButtonCaption(const Action& action) {
  if (action.shown_caption != nullptr) return Tr(action.shown_caption());
  return action.caption != nullptr ? Tr(action.caption) : "";
}

// ============================================================================================
// Buttons
// ============================================================================================
bool ButtonClicked(const std::string& name) {
  if (tavixgui::GetObjectValue(name) != kClickedValue) return false;
  tavixgui::SetObjectState(name, 0);
  return true;
}

int32_t CreateButtonRow(int32_t x, int32_t y) {
  for (const Action& action : kActions) {
    if (action.caption == nullptr) continue;
    tavixgui::CreateObject(action.name, "buttonc", ButtonCaption(action), "", "", "", x, y, 0, 0);
    const std::string last = tavixgui::LastCreatedName();
    x = tavixgui::GetObjectMetric(last, "X2") + kButtonGap;
    y = tavixgui::GetObjectMetric(last, "Y1");
  }
  return x;
}

bool IsRowButton(const std::string& name) {
  const Action* action = FindAction(name);
  return action != nullptr && action->caption != nullptr;
}

std::string FirstRowButton() {
  for (const Action& action : kActions) {
    if (action.caption != nullptr) return action.name;
  }
  return "";
}

// ============================================================================================
// Turn
// ============================================================================================
bool RunAskedActions() {
  for (const Action& action : kActions) {
    if (!Asked(action)) continue;
    const std::string focused = tavixgui::FocusedName();
    const std::string key = tu::UpperCase(tavixgui::LastKey());
    const bool by_keyboard = key == " " || key == "ENTER";
    Run(action);
    switch (action.after) {
      case AfterAction::kRebuild:
        BuildScreen();
        KeepButtonFocus(focused, by_keyboard);
        return true;
      case AfterAction::kTurnOver: return true;
      case AfterAction::kGoOn: break;
    }
  }
  return false;
}

bool RunAction(const std::string& name) {
  const Action* action = FindAction(name);
  return action != nullptr && Run(*action);
}

// ============================================================================================
// Help
// ============================================================================================
std::string KeysHelpText() {
  std::string text;
  for (const Action& action : kActions) {
    std::string keys;
    for (const ActionKey* key : {&action.key, &action.other_key}) {
      if (key->code != 0) keys += (keys.empty() ? "" : ", ") + std::string(key->name);
    }
    if (keys.empty()) continue;
    const std::string line = "  " + keys;
    text +=
        line +
        std::string(static_cast<size_t>(std::max<int32_t>(1, kKeyColumn - static_cast<int32_t>(line.size()))), ' ') +
        Tr(action.summary) + "\n";
  }
  return text;
}

}  // namespace velmora
