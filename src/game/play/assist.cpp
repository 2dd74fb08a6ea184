// Hints, undo, shuffle, the stuck box and the deals of the game.
#include "game/play/assist.h"

#include <optional>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "game/play/actions.h"
#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/path.h"
#include "game/settings/settings.h"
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

struct State {
  std::optional<uint32_t> first_deal;
  bool assisted = false;
  int32_t hints_shown = 0;       // the next hint is the pair after this many
  std::optional<CellPair> hint;  // the pair framed now
  int64_t hint_until = 0;        // clock time its frames go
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

void HideHint() {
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
    if (SolveBoard(CurrentCells(), kSolverBudget, GameSettle()).answer == SolveAnswer::kCleared) return;
    DealNumberedBoard(++number);
  }
}

std::string DealText() {
  return "Deal " + std::to_string(DealNumber()) + (GameSettle() == Settle::kFall ? ", gravity" : "");
}

// ============================================================================================
// Helps
// ============================================================================================
bool GameAssisted() { return state.assisted; }
void MarkAssisted() { state.assisted = true; }

std::string AssistedWinText(const std::string& text) { return text + kAssistedWinNote; }

bool ShowHint() {
  HideHint();
  const std::vector<CellPair> pairs = LegalPairs();
  if (pairs.empty()) return false;
  const CellPair pair = pairs[static_cast<size_t>(state.hints_shown) % pairs.size()];
  ++state.hints_shown;
  state.hint = pair;
  state.hint_until = ClockNow() + kHintShowTime;
  // The line under the frames, so the frames stay whole.
  if (Settings().show_path) DrawPairPath(FindPairPath(CurrentCells(), pair.one, pair.two));
  DrawHintFrame(pair.one);
  DrawHintFrame(pair.two);
  tavixgui::WakeStepWithin(kHintShowTime);
  return true;
}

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
    tu::ShowMessageBox(" ", kNoPairAfterShuffleText, "OK", "I", "APPLICATION");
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
  if (tu::ShowMessageBox(" ", kStuckText, "YES/NO", "?", "APPLICATION", "yes") == "no") {
    PlayGameSound("gong.wav");
    NewGame();
    BuildScreen();
    return;
  }
  RunAction("shuffle");  // as the button does: the game is helped
}

void ExpireHint() {
  if (state.hint && ClockNow() >= state.hint_until) HideHint();
}

void DrawDealLine() {
  const std::string text = DealText();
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
void ResetAssist() { state = State{}; }

}  // namespace velmora
