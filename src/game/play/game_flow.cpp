// Start-up, the main loop's turn and its interludes, and the game clock.
#include "game/play/game_flow.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/savegame.h"
#include "game/files/identity.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/board_keys.h"
#include "game/play/demo.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/path.h"
#include "game/play/pause.h"
#include "game/play/screen_options.h"
#include "game/settings/settings.h"
#include "game/settings/skin_choice.h"
#include "game/text.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "picture/jpeg.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kPickWatchSlice = 20;  // ms between the looks at the input during a quick-hands wait

struct State {
  int64_t start_time = 0;
  BoardCells first_board{};    // the game's first board, for a restart
  int64_t first_offset = 0;    // what a restart puts on the clock
  bool clock_running = false;  // the tick count has been read once
  uint32_t last_tick = 0;
  int64_t clock = 0;
};

State state;

void ShowWin() {
  const int64_t play_time = PlayTime();
  PlayGameSound("reville.wav");
  qim::DrawJpegFile("velmorawin", (tu::WindowWidth() - 600) / 2, (tu::WindowHeight() - 480) / 2);
  // An assisted win is told as such and kept out of the Hall of Fame.
  const bool assisted = GameAssisted();
  tu::ShowMessageBox(" ", assisted ? AssistedWinText(WinText(play_time)) : WinText(play_time), "OK", "I",
                     "APPLICATION");
  const int32_t time = ClampedTime(play_time);
  RecordWin(time, assisted);
  if (!assisted && halloffame::QualifyingRank(time) != 0) halloffame::HallOfFameEntry("", "", time);
  NewGame();
  BuildScreen();
}

// The cell under a window position, by the spots that take the board's clicks.
bool SpotAt(int32_t x, int32_t y, int32_t& column, int32_t& row) {
  return SpotCell(tavixgui::ObjectAt(x, y), column, row);
}

// Takes in the input waiting now, one event at a time, until a left press comes; a press on a
// cell is kept as the next pick. Each event's button report is read right after it arrives, so a
// press followed by its release is still seen, and the pointer is read while it is near the press.
void WatchForPick(bool& seen, bool& kept, int32_t& column, int32_t& row) {
  while (!seen && tu::InputWaiting()) {
    if (tu::ReadButtonEvent(1) != 1) continue;
    seen = true;
    kept = SpotAt(tu::MouseX(), tu::MouseY(), column, row);
  }
}

// The pick's mark shows for its time. As stated, the clicks made meanwhile are thrown away; with
// quick hands the wait watches the input in short slices and keeps the first press on a cell
// (true, with that cell), leaving what came after it to the next step.
bool PickWait(int32_t& column, int32_t& row) {
  if (!Settings().quick_hands) {
    tu::Pause(kSpotPause);
    for (int32_t i = 0; i < kDroppedEvents; ++i) tu::ReadButtonEvent(1);
    return false;
  }
  bool seen = false;
  bool kept = false;
  for (int32_t waited = 0; waited < kSpotPause; waited += kPickWatchSlice) {
    tu::Pause(std::min(kPickWatchSlice, kSpotPause - waited));
    WatchForPick(seen, kept, column, row);
  }
  return kept;
}

// A second pick that makes a pair shows the line that joins it during the pick's pause.
void ShowLeavingPath(int32_t column, int32_t row) {
  const Spot held = FirstSpot();
  const Spot picked{static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
  if (!Settings().show_path || held.column == 0) return;
  const BoardCells cells = CurrentCells();
  if (PairJoins(cells, held, picked)) DrawPairPath(FindPairPath(cells, held, picked));
}

void HandleBoardClick() {
  const std::string clicked = tavixgui::ActivatedName();
  if (clicked.empty()) return;
  int32_t column = 0;
  int32_t row = 0;
  if (SpotCell(tavixgui::FindObject(clicked), column, row)) {
    for (bool again = true; again;) {
      DrawSpotMark(column, row);
      ShowLeavingPath(column, row);
      int32_t next_column = 0;
      int32_t next_row = 0;
      again = PickWait(next_column, next_row);
      SelectionOutcome outcome;
      if (SelectSpot(column, row)) outcome = ResolvePicks();
      // A kept pick was aimed at the board as it stood: a box, a won game or a rebuilt screen
      // in between drops it.
      if (again && outcome.pair_left && (TilesLeft() == 0 || BoardStuck())) again = false;
      if (outcome.pair_left) AfterPairLeft();
      if (tu::NeedsRedraw()) again = false;
      column = next_column;
      row = next_row;
      // The kept pick takes the focus as a click does, so the board's cursor follows it.
      if (again) tavixgui::FocusObject(SpotName(column, row));
    }
  }
  tavixgui::ClearActivated();
}

}  // namespace

// ============================================================================================
// Program
// ============================================================================================
void RunGame() {
  StartGame();
  for (;;) GameTurn();
}

void StartGame() {
  IntroduceGame();
  PrepareScreen();
  tu::CreateMainWindow(kGameTitle, kWindowWidth, kWindowHeight, 0);
  SetSoundOn(Settings().sound_on_start);
  // The window system's close control ends the game as Exit does.
  tu::SetCloseHandler([] { ExitGame(); });

  tu::SelectFont("arial", "greek", 45, 0, 0, 0);
  tu::ClearScreen();
  tu::SetTextCursor(0, tu::WindowHeight() / 2);
  // TRANSLATORS: drawn large while the game starts; TavixGUI is the name of its widget library.
  tu::WriteCentredLine(Tr("Hang on , TavixGUI loading.."));
  tu::ReadButtonEvent(1);

  tu::SelectFont("arial", "greek", 15, 0, 0, 0);
  SetCurrentSkin(tavixgui::StartGui(""));
  RestoreFullScreen();
  tu::SelectFont("arial", "greek", 15, 0, 0, 0);

  LoadTileSheet();
  halloffame::LoadHallOfFame();
  LoadGameRecord();

  PlayGameSound("gong.wav");
  tavixgui::CreateObject(kMainWindow, "window", kGameTitle, "", "", "", 0, 0, kWindowWidth, kWindowHeight);
  tavixgui::RedrawAll();

  qim::DrawJpegFile("velmora", (tu::WindowWidth() - 667) / 2, (tu::WindowHeight() - 658) / 2);
  tu::ReadButtonEvent(1);
  // The splash is shown now and stays its whole time, during which the tiles get ready for the
  // board's drawing.
  tu::Pause(0);
  const uint32_t splash_shown = tu::TickCount();
  PrepareTileImages();
  tu::Pause(std::max<int32_t>(0, kSplashPause - static_cast<int32_t>(tu::TickCount() - splash_shown)));

  // Nothing on the board moves between turns: a still step may sleep until input arrives.
  tavixgui::SetBlockingIdle(true);
  NewGame();
  BuildScreen();
}

void GameTurn() {
  if (tu::NeedsRedraw()) {
    BuildScreen();
    return;
  }
  if (TilesLeft() == 0) {
    ShowWin();
    return;
  }
  tavixgui::GuiStep();
  ExpireHint();
  if (DemoTurn() || HandleBoardKeys() || RunAskedActions()) return;
  HandleBoardClick();
  ShowBoardCursor();
  if (tavixgui::ExitRequested()) ExitGame();
}

SelectionOutcome ResolvePicks() {
  const SelectionOutcome outcome = ResolveSelection();
  ErasePairPath();
  if (outcome.pair_left) PlayPairSound();
  // The count is at most the array's size; saying so keeps the optimiser from seeing a third cell.
  const size_t count = std::min(static_cast<size_t>(std::max(outcome.redraw_count, 0)), outcome.redraw.size());
  for (size_t i = 0; i < count; ++i) DrawCell(outcome.redraw[i].column, outcome.redraw[i].row);
  return outcome;
}

void NewGame() {
  EndRecordedGame();
  ClearBoard();
  SetGameMode(Settings().gravity ? Settle::kFall : Settle::kStay);
  DealGameBoard();
  KeepFirstBoard(0);
  BeginRecordedGame(false);
}

void KeepFirstBoard(int64_t clock_offset) {
  state.first_board = CurrentCells();
  state.first_offset = clock_offset;
  state.start_time = ClockNow() - clock_offset;
}

bool PairsPlayed() { return CurrentCells() != state.first_board; }

bool RestartGame() {
  if (PairsPlayed() && tu::ShowMessageBox(" ", Tr(kRestartText), "YES/NO", "?", "APPLICATION", "no") != "yes") {
    return false;
  }
  PlayGameSound("gong.wav");
  RestartRecordedGame();
  PutSavedBoard(state.first_board);
  ForgetHelps();
  state.start_time = ClockNow() - state.first_offset;
  return true;
}

void SetGameMode(Settle settle) {
  SetGameSettle(settle);
  const std::string file = settle == Settle::kFall ? halloffame::kGravityHallOfFameFile : halloffame::kHallOfFameFile;
  if (file == halloffame::HallOfFameFile()) return;
  // Nothing of the table is unsaved: an entry is written at once, and the table is read afresh.
  halloffame::SetHallOfFameFile(file);
  std::error_code error;
  // The first gravity game starts its file empty, so the message for a missing file stays for a lost one.
  if (settle == Settle::kFall && fs::symlink_status(file, error).type() == fs::file_type::not_found) {
    tu::ReplaceFileContents(file, halloffame::EmptyHallOfFameFile());
  }
  halloffame::LoadHallOfFame();
}

void ExitGame() {
  EndRecordedGame();
  halloffame::SaveHallOfFame();
  tu::DestroyMainWindow();
}

// ============================================================================================
// Clock
// ============================================================================================
int64_t ClockNow() {
  const uint32_t tick = tu::TickCount();
  if (!state.clock_running) {
    state.clock_running = true;
    state.clock = tick;
  } else {
    state.clock += static_cast<uint32_t>(tick - state.last_tick);  // forward over a wrap too
  }
  state.last_tick = tick;
  return state.clock;
}

int64_t StartTime() { return state.start_time; }
void SetStartTime(int64_t ms) { state.start_time = ms; }
int64_t PlayTime() { return ClockNow() - state.start_time; }

int32_t ClampedTime(int64_t ms) {
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

std::string WinText(int64_t play_time) {
  // TRANSLATORS: the box of a won game; {0} is the time taken ("2:05.500"). The comma after "in"
  // and the two spaces at the end are the game's own way of writing it.
  return tu::FillIn(Tr("You won in , {0}  "), {halloffame::TimeText(ClampedTime(play_time))});
}

std::string AboutText(int64_t play_time) {
  return tu::FillIn(
      // TRANSLATORS: the About box. {0} is the author's name ("the Velmora team"), {1} an e-mail
      // address, {2} a web address, {3} the time played so far ("2:05.500").
      Tr("Written by {0} \n{1}\n{2}\nEnjoy :)\nPlaying for {3}"),
      {VELMORA_AUTHOR_NAME, VELMORA_AUTHOR_EMAIL, VELMORA_AUTHOR_WEB, halloffame::TimeText(ClampedTime(play_time))});
}

void ResetGameFlow() { state = State{}; }

}  // namespace velmora
