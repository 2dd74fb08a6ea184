// Hints, undo, shuffle, the stuck box and the deals of the game.
#include "game/assist.h"

#include <optional>

#include "game/game_flow.h"
#include "game/game_sound.h"
#include "game/moves.h"
#include "game/rules.h"
#include "game/settings.h"
#include "game/solver.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

// Helps the player along and deals the game's boards. AssistTurn turns a click or a key into a
// hint, an undo or a shuffle, while AfterPairLeft offers the shuffle when no pair is left to pick.
// The helps share one state, which holds the framed pair and the mark of an assisted game. Each
// help takes the old hint's frames away before it works on the board, and DealGameBoard clears
// both the mark and the hint.
const ButtonSpec kExtraButtons[kExtraButtonCount] = {
    {"hint", "Hint"},
    {"undo", "Undo"},
    {"shuffle", "Shuffle"},
};

namespace {

constexpr int32_t kVkH = 'H';
constexpr int32_t kVkS = 'S';
constexpr int32_t kVkZ = 'Z';

struct State {
  std::optional<uint32_t> first_deal;
  bool assisted = false;
  int32_t hints_shown = 0;       // the next hint is the pair after this many
  std::optional<CellPair> hint;  // the pair framed now
  int64_t hint_until = 0;        // clock time its frames go
};

State state;

// A click is answered once: finding it sets the button's state back to 0.
bool Clicked(const char* button) {
  if (tavixgui::GetObjectValue(button) != "4") return false;
  tavixgui::SetObjectState(button, 0);
  return true;
}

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
  // Copied out first, since reset() destroys the pair the optional holds.
  const CellPair pair = *state.hint;
  state.hint.reset();
  RedrawCell(pair.one);
  RedrawCell(pair.two);
}

// A held first pick would pair with cells that have changed under it: it is let go.
void DropHeldPick() {
  // Read before ClearSelection sets it back to column 0, which stands for no pick.
  const Spot held = FirstSpot();
  ClearSelection();
  if (held.column != 0) DrawCell(held.column, held.row);
}

bool ControlHeld() { return tu::KeyDown(tu::kVkControl); }

}  // namespace

// ============================================================================================
// Deals
// ============================================================================================
void SetFirstDeal(uint32_t number) { state.first_deal = number; }

void DealGameBoard() {
  state.assisted = false;
  state.hints_shown = 0;
  state.hint.reset();
  if (state.first_deal) {
    // A deal asked for by number is played as it is, solvable or not, and only once.
    DealNumberedBoard(*state.first_deal);
    state.first_deal.reset();
    return;
  }
  DealBoard();
  if (!Settings().solvable_deals) return;
  // The numbers go on from the first, so each deal tried can be dealt again by its number.
  uint32_t number = DealNumber();
  // Starts at 1 because DealBoard was the first try. With a limit of 3 and a first number of 100,
  // deals 100 and 101 are solved in turn, and if neither is found clearable, 102 stays on the
  // board unsolved.
  for (int32_t tries = 1; tries < kSolvableDealTries; ++tries) {
    if (SolveBoard(CurrentCells()).answer == SolveAnswer::kCleared) return;
    DealNumberedBoard(++number);
  }
}

std::string DealText() { return "Deal " + std::to_string(DealNumber()); }

// ============================================================================================
// Helps
// ============================================================================================
bool GameAssisted() { return state.assisted; }

std::string AssistedWinText(const std::string& text) { return text + kAssistedWinNote; }

void ShowHint() {
  HideHint();
  const std::vector<CellPair> pairs = LegalPairs();
  if (pairs.empty()) return;
  state.assisted = true;
  // The remainder wraps the running count: with three pairs, counts 0, 1, 2, 3 show pairs 0, 1, 2,
  // 0. It also stays in range when the list has shrunk since the last hint.
  const CellPair pair = pairs[static_cast<size_t>(state.hints_shown) % pairs.size()];
  ++state.hints_shown;
  state.hint = pair;
  state.hint_until = ClockNow() + kHintShowTime;
  DrawHintFrame(pair.one);
  DrawHintFrame(pair.two);
  // AssistTurn takes expired frames away only when it runs, so a step is asked for by then.
  tavixgui::WakeStepWithin(kHintShowTime);
}

void UndoLastPair() {
  HideHint();
  const std::optional<RemovedPair> pair = UndoPair();
  // With no step to take back, or a shuffle as the latest one, the game is not marked as assisted.
  if (!pair) return;
  state.assisted = true;
  DropHeldPick();
  DrawCell(pair->one.column, pair->one.row);
  DrawCell(pair->two.column, pair->two.row);
}

void ShuffleTiles() {
  HideHint();
  state.assisted = true;
  ClearSelection();
  const ShuffleOutcome outcome = Shuffle(static_cast<uint32_t>(ClockNow()));
  DrawBoard();
  // Shuffle reports no pair for an empty board too, so the count of tiles keeps that case out.
  if (!outcome.has_pair && TilesLeft() > 0) {
    tu::ShowMessageBox(" ", kNoPairAfterShuffleText, "OK", "I", "APPLICATION");
    PlayGameSound("gong.wav");
    NewGame();
    BuildScreen();
  }
}

void AfterPairLeft() {
  if (TilesLeft() <= 0 || !BoardStuck()) return;
  // A box not shown (or closed) keeps the tiles: the shuffle loses nothing of the game.
  if (tu::ShowMessageBox(" ", kStuckText, "YES/NO", "?", "APPLICATION") == "no") {
    PlayGameSound("gong.wav");
    NewGame();
    BuildScreen();
    return;
  }
  ShuffleTiles();
}

bool AssistTurn() {
  if (state.hint && ClockNow() >= state.hint_until) HideHint();
  const int32_t key = tu::LastKeyCode();
  // The tests stop at the first that holds, so one turn gives one help at most, and a click on a
  // later button is not used up here.
  if (Clicked("hint") || (key == kVkH && !ControlHeld())) {
    ShowHint();
  } else if (Clicked("undo") || (key == kVkZ && ControlHeld())) {
    UndoLastPair();
  } else if (Clicked("shuffle") || (key == kVkS && !ControlHeld())) {
    ShuffleTiles();
  } else {
    return false;
  }
  tu::SetLastKeyCode(0);  // a key acts once
  tavixgui::ClearActivated();
  return true;
}

void DrawDealLine() {
  const std::string text = DealText();
  const int32_t right = kBoardX + kColumns * kTileWidth;
  const uint32_t colour = tu::TextColour();
  const int32_t mode = tu::BackgroundMode();
  tu::SetTextColour(tu::MakeColour(0, 0, 0));
  tu::SetBackgroundMode("TRANSPARENT");
  tu::WriteAt(right - tu::TextWidth(text), kBoardY - tu::TextHeight(text) - 2, text);
  tu::SetTextColour(colour);
  // BackgroundMode gives a number but the setter takes a name, so the saved mode is translated
  // back.
  tu::SetBackgroundMode(mode == 1 ? "TRANSPARENT" : "OPAQUE");
}

// ============================================================================================
// Module
// ============================================================================================
void ResetAssist() { state = State{}; }

}  // namespace velmora
