// Velmora's rules engine: the 12 by 7 board, the deal, the two picked spots, the pairing rule
// (a line of at most two turns through empty cells, around the outside too) and the tiles-left
// count. It draws nothing; the caller redraws the cells that an outcome names.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// ---- Sizes -------------------------------------------------------------------------------------
constexpr int32_t kColumns = 12;
constexpr int32_t kRows = 7;
constexpr int32_t kCells = kColumns * kRows;
constexpr int32_t kTileKinds = 45;  // pictures on the 9 by 5 tile sheet
constexpr int32_t kSheetColumns = 9;
constexpr uint8_t kEmptyCell = 0;

// ---- Board -------------------------------------------------------------------------------------
// Cells are addressed by column 1..12 (left to right) and row 1..7 (top to bottom); 0 is empty,
// 1..45 a tile kind. A cell off the board reads as empty and ignores writes.
using BoardCells = std::array<uint8_t, kCells>;  // row by row, each row left to right
void ClearBoard();                               // all cells 0 and no undo record; tiles left untouched
// Fresh random deal, tiles left 84, no undo record. Its number is the tick count: the deal of the
// same number comes again from DealNumberedBoard.
void DealBoard();
void DealNumberedBoard(uint32_t number);                   // the deal seeded from `number`
uint32_t DealNumber();                                     // the number of the latest deal
uint8_t Cell(int32_t column, int32_t row);                 // value of a cell
void SetCell(int32_t column, int32_t row, uint8_t value);  // for loading and tests
int32_t TilesLeft();                                       // tiles on the board as counted
void SetTilesLeft(int32_t count);                          // for loading
std::string TilePictureName(int32_t kind);                 // "tile(c,r" on the sheet; kinds off 1..45 give "tile(9,5"
BoardCells CurrentCells();                                 // a copy of the board
int32_t CellIndex(int32_t column, int32_t row);            // place of an on-board cell in BoardCells
bool IsDealtKind(int32_t kind);  // 1..43 without 36: the kinds a deal gives (44 and 45 are pictures only)

// ---- Random source of the deal ------------------------------------------------------------------
// A draw gives a uniform integer 0..44. By default every deal seeds a generator from the tick
// count; tests put their own source in (an empty function restores the default).
using DrawSource = std::function<int32_t()>;
void SetDrawSource(DrawSource source);

// ---- Selection -----------------------------------------------------------------------------------
struct Spot {
  uint8_t column = 0;  // 0: free
  uint8_t row = 0;
};
// The most cells a pick changes: with gravity, two whole columns from the top down to the pair.
constexpr int32_t kMostRedrawnCells = 2 * kRows;
struct SelectionOutcome {
  // Cells to redraw: 1 (same cell picked twice) or 2, the pair's cells first; with gravity also
  // every cell of the pair's columns above them that changed as the tiles fell.
  int32_t redraw_count = 0;
  std::array<Spot, kMostRedrawnCells> redraw;
  bool pair_left = false;  // a pair left the board: the caller plays the pairing sound
};
void ClearSelection();                         // both spots (0, 0)
bool SelectSpot(int32_t column, int32_t row);  // true when this was the second pick
SelectionOutcome ResolveSelection();  // after SelectSpot gave true: pair or refuse, settling as GameSettle says
Spot FirstSpot();
Spot SecondSpot();

// ---- Pairing rule -------------------------------------------------------------------------------
enum class Direction { kUp, kDown, kRight, kLeft };
bool PairAllowed(int32_t column1, int32_t row1, int32_t column2, int32_t row2);
// The walk behind PairAllowed: `turns` already counted, `first` only for the top-level call
// (it clears the path marks and exempts the start cell from the occupancy test).
bool FindPath(Direction direction, int32_t turns, bool first, int32_t column, int32_t row, int32_t target_column,
              int32_t target_row);
// Whether two cells of `cells` pair as a pick of them would: the rule tried from both ends, as
// ResolveSelection does. Works on any board, the game's own included; empty cells never pair.
bool PairJoins(const BoardCells& cells, Spot one, Spot two);

// ---- Gravity -------------------------------------------------------------------------------------
// How the tiles settle after a pair leaves. Without gravity they stay where they are; with it the
// tiles above each emptied cell fall down its column to close the gap, in their order, so a hole
// further up falls with them.
enum class Settle { kStay, kFall };
void CloseGaps(BoardCells& cells, Spot one, Spot two);                  // after `one` and `two` were emptied
void RemovePair(BoardCells& cells, Spot one, Spot two, Settle settle);  // empties both, then settles
void SetGameSettle(Settle settle);  // how the game's own board settles (a setting; kStay after a reset)
Settle GameSettle();

// ---- Undo and redo record --------------------------------------------------------------------------
// Every step that changed the game's board is kept with the board before and after it, the latest
// last: a pair that left through ResolveSelection (its tiles may have fallen) and a shuffle. Undo
// puts the board before the latest step back and keeps the step for redo; a new step forgets what
// could be redone. A deal, a cleared board and a load start both empty; the saved game holds none.
struct RemovedPair {
  Spot one;
  Spot two;
  uint8_t kind = 0;
};
enum class StepKind { kPair, kShuffle };
struct BoardStep {
  StepKind kind = StepKind::kPair;
  RemovedPair pair;  // for a pair: its cells (as they were picked) and kind
  BoardCells before{};
  BoardCells after{};
};
// The latest step taken back: the board as before it, tiles left with it. Nothing when the record is
// empty or the board is no longer as the step left it.
std::optional<BoardStep> UndoStep();
// The latest undone step done again; nothing when none is left or the board is not as undo left it.
std::optional<BoardStep> RedoStep();
// Undoes the latest step when it is a pair and gives that pair; nothing otherwise.
std::optional<RemovedPair> UndoPair();
std::vector<RemovedPair> RemovedPairs();          // the pairs of the undo record, oldest first
int32_t UndoSteps();                              // steps that Undo can take back
int32_t RedoSteps();                              // steps that Redo can put again
void ClearUndoRecord();                           // forget every step, undone ones too
void RecordRemovedPair(const RemovedPair& pair);  // a pair the caller emptied itself, the tiles staying put
void RecordShuffle(const BoardCells& before);     // the board was rearranged from `before` to what it is now

// ---- Module --------------------------------------------------------------------------------------
void ResetRules();  // empty board, tiles left 0, free selection, default draw source

}  // namespace velmora
