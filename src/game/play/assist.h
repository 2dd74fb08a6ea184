// The game's helps for a player who cannot see a way on: a hint that frames one legal pair, undo
// of the last pair, a shuffle of the tiles left, the box that says at once when no pair is left,
// and deals by number (the first one may come from the command line; a setting asks for deals
// that can be cleared). A game helped along this way is still won and timed, but "assisted": the
// win message says so and the Hall of Fame entry is not offered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/engine/moves.h"
#include "platform/draw.h"
#include "platform/language.h"

namespace velmora {

// ---- Constants -------------------------------------------------------------------------------------
constexpr int32_t kHintShowTime = 2000;  // ms the frames of a hint stay
constexpr int32_t kHintInset = 9;        // the hint frame lies inside the red pick mark
constexpr int32_t kHintWidth = 4;
constexpr uint32_t kHintColour = tavixunit::MakeColour(255, 0, 255);  // no tile is drawn in magenta
constexpr int32_t kSolvableDealTries = 20;  // numbered deals tried before one that may not clear is kept
// Solver nodes for each of them: the new game waits for it, and a deal the solver is slow on is
// passed over for the next rather than kept waiting (a second or so at most).
constexpr int64_t kSolvableDealBudget = 20000;
// The helps' texts in English, translated where they are shown.
constexpr const char* kStuckText = tavixunit::TextNoop(
    // TRANSLATORS: a question with the buttons Yes and No: name them as the boxes' buttons are named.
    "No pair is left: shuffle the rest, or deal a new game?\n\nYes shuffles the tiles left, No deals a new game.");
constexpr const char* kNoPairAfterShuffleText =
    // TRANSLATORS: a box after a shuffle that found no pair.
    tavixunit::TextNoop("No pair can be made of the tiles left, even shuffled: a new game is dealt.");
// TRANSLATORS: one line above the board's left end; Undo and Shuffle are the buttons' captions.
constexpr const char* kCannotClearText = tavixunit::TextNoop("This board cannot be cleared any more: Undo or Shuffle");
constexpr int32_t kWorkerLook = 20;  // ms between the looks at a search still running
constexpr const char* kAssistedWinNote =
    // TRANSLATORS: added under "You won in , ..." when the game was helped; it starts a new line.
    tavixunit::TextNoop("\nAssisted (a hint, an undo or a shuffle): not entered in the Hall of Fame.");

// ---- Deals -----------------------------------------------------------------------------------------
void SetFirstDeal(uint32_t number);  // the next new game deals this number (--deal N)
// The board of a new game: the deal asked for first, else a fresh one; while the solvable-deals
// setting is on, numbered deals follow one another until the solver clears one. Forgets the hint
// and the assisted mark.
void DealGameBoard();
// "Deal 1234" ("Deal 1234, gravity" in a gravity game), translated: the status line and the About
// box's last line
std::string DealText();
void ForgetHelps();  // no hint, not assisted: a new deal or a restart

// ---- Helps ---------------------------------------------------------------------------------------
// The helps are actions of the table (play/actions.h), which marks the game assisted when one of
// them took effect.
bool GameAssisted();                                   // a hint, an undo or a shuffle was used since the deal
void MarkAssisted();                                   // a help took effect
std::string AssistedWinText(const std::string& text);  // the win text with the assisted note, translated
// Frames a pair for kHintShowTime; false when none is left. When a way to clear the board from here
// is known, the pair is that way's next, so that following every hint clears the board; a way the
// solver needs longer for is searched on meanwhile and framed when found. Without one, the next
// legal pair each time, and on a board that cannot be cleared any more kCannotClearText above it.
bool ShowHint();
std::optional<CellPair> WinningPair();  // the next pair of a known way to clear the board, if any
bool WaySearchRunning();                // a search for the way still runs
// The board as before its latest step (a pair, or a shuffle), the cells that change drawn again;
// false when there is none.
bool UndoLastPair();
// The latest undone step again, newest undo first; false when none is left (a new pair forgets
// them). A pair put back may win the game or leave it stuck, as one played does.
bool RedoLastStep();
// The tiles left rearranged and the board redrawn; false when not even a shuffle gives a pair, and
// a new game was dealt after the box that says so.
bool ShuffleTiles();
void AfterPairLeft();  // the stuck test: when tiles are left and no pair, the box and its answer
void ExpireHint();     // the hint's frames go once their time is up; a finished search is picked up
void DrawDealLine();   // "Deal N" above the board's right end

// ---- Module --------------------------------------------------------------------------------------
void ResetAssist();  // no first deal asked for, no hint, not assisted

}  // namespace velmora
