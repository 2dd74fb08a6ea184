// Hints, undo, shuffle, the stuck box and the deals of the game.
#include "game/play/assist.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "game/play/actions.h"
#include "game/play/game_flow.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/path.h"
#include "game/settings/settings.h"
#include "game/text.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_step.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

// A search for a way to clear the board that the hint could not wait for, on a thread of its own:
// it reads only its copy of the board and writes only its answer; the game loop picks it up.
struct Worker {
  BoardCells board{};
  Solution solution;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  std::thread thread;
  ~Worker() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

struct State {
  std::optional<uint32_t> first_deal;
  bool assisted = false;
  int32_t hints_shown = 0;       // the next hint is the pair after this many
  std::optional<CellPair> hint;  // the pair framed now
  int64_t hint_until = 0;        // clock time its frames go
  bool dead_line_shown = false;  // "cannot be cleared" written above the board
  // A known way to clear `way_board`; the board it is known dead; the search still running.
  std::optional<BoardCells> way_board;
  std::vector<CellPair> way;
  std::optional<BoardCells> dead_board;
  std::shared_ptr<Worker> worker;
};

State state;

void DrawHintFrame(Spot spot) {
  const int32_t x = CellX(spot.column);
  const int32_t y = CellY(spot.row);
  tu::SetLineWidth(kHintWidth);
  tu::DrawFrame(x + kHintInset, y + kHintInset, x + kTileWidth - kHintInset, y + kTileHeight - kHintInset, kHintColour);
  tu::SetLineWidth(1);
}

// Draws a cell plain again, with the pick mark when it is the held first pick.
void RedrawCell(Spot spot) {
  DrawCell(spot.column, spot.row);
  const Spot held = FirstSpot();
  if (held.column == spot.column && held.row == spot.row) DrawSpotMark(spot.column, spot.row);
}

// Where the dead board's line stands: above the board's left end.
void DeadLineBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  x1 = kBoardX;
  y1 = kBoardY - tu::TextHeight(Tr(kCannotClearText)) - 2;
  x2 = x1 + tu::TextWidth(Tr(kCannotClearText)) + 2;
  y2 = kBoardY - 1;
}

void ShowDeadLine(bool on) {
  if (on == state.dead_line_shown) return;
  state.dead_line_shown = on;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  DeadLineBox(x1, y1, x2, y2);
  const uint32_t background = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
  tu::FillBox(x1, y1, x2, y2, background, background);
  if (!on) return;
  const uint32_t colour = tu::TextColour();
  const int32_t mode = tu::BackgroundMode();
  tu::SetTextColour(tavixgui::ReadableTextColour(tu::MakeColour(0, 0, 0), background));
  tu::SetBackgroundMode("TRANSPARENT");
  tu::WriteAt(x1, y1, Tr(kCannotClearText));
  tu::SetTextColour(colour);
  tu::SetBackgroundMode(mode == 1 ? "TRANSPARENT" : "OPAQUE");
}

void HideHint() {
  ShowDeadLine(false);
  if (!state.hint) return;
  const CellPair pair = *state.hint;
  state.hint.reset();
  ErasePairPath();
  RedrawCell(pair.one);
  RedrawCell(pair.two);
  // The line may have crossed a held pick on an empty cell: its mark is drawn again.
  const Spot held = FirstSpot();
  if (held.column != 0) DrawSpotMark(held.column, held.row);
}

// A held first pick would pair with cells that have changed under it: it is let go.
void DropHeldPick() {
  const Spot held = FirstSpot();
  ClearSelection();
  if (held.column != 0) DrawCell(held.column, held.row);
}

void ForgetWay() {
  state.way_board.reset();
  state.way.clear();
  state.dead_board.reset();
  state.worker.reset();  // calls a running search off
}

// The known way on from `cells`, when the board is the way's own or (tiles staying put) the way's
// board less some of its pairs: the pairs left then still clear it in their order, since a pair
// that leaves only opens lines. With gravity only the way's own next board follows from it.
bool FollowWay(const BoardCells& cells) {
  if (!state.way_board) return false;
  if (*state.way_board == cells)
    return !state.way.empty() || std::all_of(cells.begin(), cells.end(), [](uint8_t c) { return c == kEmptyCell; });
  if (GameSettle() == Settle::kFall) {
    if (state.way.empty()) return false;
    BoardCells next = *state.way_board;
    RemovePair(next, state.way.front().one, state.way.front().two, Settle::kFall);
    if (next != cells) return false;
    state.way.erase(state.way.begin());
    state.way_board = cells;
    return true;
  }
  std::vector<CellPair> left;
  std::array<bool, kCells> covered{};
  for (const CellPair& pair : state.way) {
    const int32_t one = CellIndex(pair.one.column, pair.one.row);
    const int32_t two = CellIndex(pair.two.column, pair.two.row);
    const bool one_there = cells[one] != kEmptyCell;
    if (one_there != (cells[two] != kEmptyCell)) return false;  // a tile of the pair went with another
    if (!one_there) continue;
    if (cells[one] != (*state.way_board)[one] || cells[two] != (*state.way_board)[two]) return false;
    covered[one] = covered[two] = true;
    left.push_back(pair);
  }
  for (int32_t index = 0; index < kCells; ++index) {
    if (cells[index] != kEmptyCell && !covered[index]) return false;
  }
  state.way = std::move(left);
  state.way_board = cells;
  return true;
}

void KeepAnswer(const BoardCells& cells, const Solution& solution) {
  if (solution.answer == SolveAnswer::kCleared) {
    state.way_board = cells;
    state.way = solution.pairs;
  } else if (solution.answer == SolveAnswer::kNoSolution) {
    state.dead_board = cells;
  }
}

// Asks the solver about the game's board: at once within the hint's budget, and when that is not
// enough on a thread of its own, whose answer the game loop picks up.
void LearnWay(const BoardCells& cells) {
  if (FollowWay(cells) || (state.dead_board && *state.dead_board == cells)) return;
  if (state.worker && state.worker->board == cells) return;  // already asked
  ForgetWay();
  const Solution quick = SolveBoard(cells, kHintSolverBudget, GameSettle());
  KeepAnswer(cells, quick);
  if (quick.answer != SolveAnswer::kUnknown) return;
  auto worker = std::make_shared<Worker>();
  worker->board = cells;
  Worker* const running = worker.get();
  const Settle settle = GameSettle();
  worker->thread = std::thread([running, settle] {
    running->solution = SolveBoard(running->board, kSolverBudget, settle, &running->stop);
    running->done = true;
  });
  state.worker = std::move(worker);
  tavixgui::WakeStepWithin(kWorkerLook);
}

void FrameHint(const CellPair& pair) {
  state.hint = pair;
  state.hint_until = ClockNow() + kHintShowTime;
  // The line under the frames, so the frames stay whole.
  if (Settings().show_path) DrawPairPath(FindPairPath(CurrentCells(), pair.one, pair.two));
  DrawHintFrame(pair.one);
  DrawHintFrame(pair.two);
  tavixgui::WakeStepWithin(kHintShowTime);
}

// Draws again the cells that differ between two boards.
void RedrawChanged(const BoardCells& before, const BoardCells& after) {
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      if (before[CellIndex(column, row)] != after[CellIndex(column, row)]) DrawCell(column, row);
    }
  }
}

}  // namespace

// ============================================================================================
// Deals
// ============================================================================================
void SetFirstDeal(uint32_t number) { state.first_deal = number; }

void ForgetHelps() {
  state.assisted = false;
  state.hints_shown = 0;
  state.hint.reset();
  state.dead_line_shown = false;
  ForgetWay();
}

void DealGameBoard() {
  ForgetHelps();
  if (state.first_deal) {
    DealNumberedBoard(*state.first_deal);
    state.first_deal.reset();
    return;
  }
  DealBoard();
  if (!Settings().solvable_deals) return;
  // The numbers go on from the first, so each deal tried can be dealt again by its number.
  uint32_t number = DealNumber();
  for (int32_t tries = 1; tries < kSolvableDealTries; ++tries) {
    if (SolveBoard(CurrentCells(), kSolvableDealBudget, GameSettle()).answer == SolveAnswer::kCleared) return;
    DealNumberedBoard(++number);
  }
}

std::string DealText() {
  // TRANSLATORS: above the board's right end and in the About box; {0} is the deal's number.
  const char* plain = Tr("Deal {0}");
  // TRANSLATORS: the same in a game whose tiles fall.
  const char* gravity = Tr("Deal {0}, gravity");
  return tu::FillIn(GameSettle() == Settle::kFall ? gravity : plain, {std::to_string(DealNumber())});
}

// ============================================================================================
// Helps
// ============================================================================================
bool GameAssisted() { return state.assisted; }
void MarkAssisted() { state.assisted = true; }

std::string AssistedWinText(const std::string& text) { return text + Tr(kAssistedWinNote); }

bool ShowHint() {
  HideHint();
  const std::vector<CellPair> pairs = LegalPairs();
  if (pairs.empty()) return false;
  const BoardCells cells = CurrentCells();
  LearnWay(cells);
  if (FollowWay(cells) && !state.way.empty()) {
    FrameHint(state.way.front());
    return true;
  }
  // No way known (yet, or none at all): a legal pair at once, the next one each time.
  FrameHint(pairs[static_cast<size_t>(state.hints_shown) % pairs.size()]);
  ++state.hints_shown;
  if (state.dead_board && *state.dead_board == cells) ShowDeadLine(true);
  return true;
}

std::optional<CellPair> WinningPair() {
  const BoardCells cells = CurrentCells();
  LearnWay(cells);
  if (FollowWay(cells) && !state.way.empty()) return state.way.front();
  return std::nullopt;
}

bool WaySearchRunning() { return state.worker != nullptr; }

bool UndoLastPair() {
  HideHint();
  const std::optional<BoardStep> step = UndoStep();
  if (!step) return false;
  DropHeldPick();
  RedrawChanged(step->after, step->before);
  return true;
}

bool RedoLastStep() {
  HideHint();
  const std::optional<BoardStep> step = RedoStep();
  if (!step) return false;
  DropHeldPick();
  RedrawChanged(step->before, step->after);
  if (step->kind == StepKind::kPair) AfterPairLeft();
  return true;
}

bool ShuffleTiles() {
  HideHint();
  ClearSelection();
  const ShuffleOutcome outcome = Shuffle(static_cast<uint32_t>(ClockNow()));
  DrawBoard();
  if (!outcome.has_pair && TilesLeft() > 0) {
    tu::ShowMessageBox(" ", Tr(kNoPairAfterShuffleText), "OK", "I", "APPLICATION");
    PlayGameSound("gong.wav");
    NewGame();
    BuildScreen();
    return false;
  }
  return true;
}

void AfterPairLeft() {
  if (TilesLeft() <= 0 || !BoardStuck()) return;
  // A box not shown, closed or escaped keeps the tiles: the shuffle loses nothing of the game,
  // while "no" throws it away, so only a chosen No deals anew.
  if (tu::ShowMessageBox(" ", Tr(kStuckText), "YES/NO", "?", "APPLICATION", "yes") == "no") {
    PlayGameSound("gong.wav");
    NewGame();
    BuildScreen();
    return;
  }
  RunAction("shuffle");  // as the button does: the game is helped
}

void ExpireHint() {
  if (state.worker) {
    if (!state.worker->done) {
      tavixgui::WakeStepWithin(kWorkerLook);
    } else {
      const std::shared_ptr<Worker> worker = std::move(state.worker);
      // Kept only for the board it was asked about; a hint framed meanwhile then shows the way.
      if (worker->board == CurrentCells()) {
        KeepAnswer(worker->board, worker->solution);
        if (state.hint && worker->solution.answer == SolveAnswer::kCleared) {
          HideHint();
          FrameHint(state.way.front());
        } else if (state.hint && worker->solution.answer == SolveAnswer::kNoSolution) {
          ShowDeadLine(true);
        }
      }
    }
  }
  if (state.hint && ClockNow() >= state.hint_until) HideHint();
}

void DrawDealLine() {
  const std::string text = DealLineText();
  const int32_t right = kBoardX + kColumns * kTileWidth;
  const uint32_t colour = tu::TextColour();
  const int32_t mode = tu::BackgroundMode();
  // Black where it reads on the window's background, else white (the dark skin).
  tu::SetTextColour(
      tavixgui::ReadableTextColour(tu::MakeColour(0, 0, 0), tavixgui::SkinColour(tavixgui::kColourWindowBackground)));
  tu::SetBackgroundMode("TRANSPARENT");
  tu::WriteAt(right - tu::TextWidth(text), kBoardY - tu::TextHeight(text) - 2, text);
  tu::SetTextColour(colour);
  tu::SetBackgroundMode(mode == 1 ? "TRANSPARENT" : "OPAQUE");
}

// ============================================================================================
// Module
// ============================================================================================
void ResetAssist() {
  ForgetWay();
  state = State{};
}

}  // namespace velmora
