// The board, the deal, the selection and the pairing walk.
#include "game/engine/rules.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <random>

#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

// Kinds whose pictures exist on the sheet but which are never dealt.
constexpr std::array<int32_t, 3> kUndealtKinds = {36, 44, 45};
constexpr int32_t kMostOfOneKind = 6;
constexpr int32_t kDiscardedDraws = 4;  // taken and thrown away before every cell of the deal

// Axis flags of a path mark; a cell crossed both ways holds both.
constexpr uint8_t kHorizontalMark = 1;
constexpr uint8_t kVerticalMark = 2;

struct PathMark {
  uint8_t axis = 0;
  uint8_t turns = 0;  // turn count of the latest marking
};

struct State {
  std::array<uint8_t, kCells> cells{};
  int32_t tiles_left = 0;
  Spot spot1;
  Spot spot2;
  std::array<PathMark, kCells> marks{};
  DrawSource draw_source;
  std::mt19937 generator;
  uint32_t deal_number = 0;
  std::vector<BoardStep> steps;   // the undo record, latest last
  std::vector<BoardStep> undone;  // the redo record, latest undo last
  Settle settle = Settle::kStay;  // how the game's board settles after a pair
  // The board the pairing walk reads: the game's own, or one handed to PairJoins.
  const BoardCells* walk_cells = nullptr;
};

State state;

bool OnBoard(int32_t column, int32_t row) { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }

int32_t Draw() {
  if (state.draw_source) return state.draw_source();
  return std::uniform_int_distribution<int32_t>(0, kTileKinds - 1)(state.generator);
}

bool IsVertical(Direction direction) { return direction == Direction::kUp || direction == Direction::kDown; }

// A cell as the pairing walk sees it.
uint8_t WalkCell(int32_t column, int32_t row) {
  if (!OnBoard(column, row)) return kEmptyCell;
  const BoardCells& cells = state.walk_cells != nullptr ? *state.walk_cells : state.cells;
  return cells[CellIndex(column, row)];
}

// Adds to the outcome every cell above the pair in its columns that the fall changed.
void AddFallenCells(const BoardStep& step, SelectionOutcome& outcome) {
  for (const Spot spot : {step.pair.one, step.pair.two}) {
    for (int32_t row = spot.row - 1; row >= 1; --row) {
      const int32_t index = CellIndex(spot.column, row);
      if (step.before[index] == step.after[index]) continue;
      const Spot cell{spot.column, static_cast<uint8_t>(row)};
      const auto listed = outcome.redraw.begin() + outcome.redraw_count;
      const bool known = std::any_of(outcome.redraw.begin(), listed, [cell](Spot other) {
        return other.column == cell.column && other.row == cell.row;
      });
      if (!known && outcome.redraw_count < kMostRedrawnCells) outcome.redraw[outcome.redraw_count++] = cell;
    }
  }
}

}  // namespace

int32_t CellIndex(int32_t column, int32_t row) {
  assert(OnBoard(column, row) && "cell off the board");
  return (row - 1) * kColumns + (column - 1);
}

bool IsDealtKind(int32_t kind) {
  if (kind < 1 || kind > kTileKinds) return false;
  for (int32_t undealt : kUndealtKinds) {
    if (kind == undealt) return false;
  }
  return true;
}

// ---- Board ---------------------------------------------------------------------------------------

void ClearBoard() {
  state.cells.fill(kEmptyCell);
  ClearUndoRecord();
}

void DealBoard() { DealNumberedBoard(tavixunit::TickCount()); }

// The deal runs in two passes: first it decides how many tiles of each kind there are (always in
// pairs, at most six of a kind), then it scatters them cell by cell.
void DealNumberedBoard(uint32_t number) {
  state.deal_number = number;
  ClearUndoRecord();
  if (!state.draw_source) state.generator.seed(number);
  std::array<int32_t, kTileKinds + 1> counters{};

  int32_t assigned = 0;
  while (assigned < kCells) {
    int32_t kind = kTileKinds;  // a refused candidate, so every pick draws at least once
    while (!IsDealtKind(kind) || counters[kind] > kMostOfOneKind - 2) kind = Draw();
    counters[kind] += 2;
    assigned += 2;
  }

  for (int32_t column = 1; column <= kColumns; ++column) {
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t i = 0; i < kDiscardedDraws; ++i) Draw();
      int32_t kind = kTileKinds;
      while (!IsDealtKind(kind) || counters[kind] == 0) kind = Draw();
      state.cells[CellIndex(column, row)] = static_cast<uint8_t>(kind);
      --counters[kind];
    }
  }
  state.tiles_left = kCells;
}

// Off the board a cell reads as empty and takes nothing: a bad coordinate never reaches the table.
uint8_t Cell(int32_t column, int32_t row) { return OnBoard(column, row) ? state.cells[CellIndex(column, row)] : 0; }

void SetCell(int32_t column, int32_t row, uint8_t value) {
  if (OnBoard(column, row)) state.cells[CellIndex(column, row)] = value;
}

int32_t TilesLeft() { return state.tiles_left; }

void SetTilesLeft(int32_t count) { state.tiles_left = count; }

std::string TilePictureName(int32_t kind) {
  if (kind < 1 || kind > kTileKinds) kind = kTileKinds;
  const int32_t sheet_column = (kind - 1) % kSheetColumns + 1;
  const int32_t sheet_row = (kind - 1) / kSheetColumns + 1;
  // The sheet's pictures are registered without a closing parenthesis.
  return "tile(" + tavixunit::NumberText(sheet_column) + "," + tavixunit::NumberText(sheet_row);
}

void SetDrawSource(DrawSource source) { state.draw_source = std::move(source); }

uint32_t DealNumber() { return state.deal_number; }

BoardCells CurrentCells() { return state.cells; }

// ---- Selection -----------------------------------------------------------------------------------

void ClearSelection() {
  state.spot1 = Spot{};
  state.spot2 = Spot{};
}

bool SelectSpot(int32_t column, int32_t row) {
  // A click can only name a board cell; anything else is dropped rather than stored.
  if (!OnBoard(column, row)) return false;
  const Spot spot{static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
  if (state.spot1.column != 0) {
    state.spot2 = spot;
    return true;
  }
  state.spot1 = spot;
  return false;
}

SelectionOutcome ResolveSelection() {
  SelectionOutcome outcome;
  const Spot one = state.spot1;
  const Spot two = state.spot2;
  if (one.column == 0 || two.column == 0) return outcome;  // nothing picked yet
  state.spot1 = Spot{};
  if (one.column == two.column && one.row == two.row) {
    // The same cell twice only takes its highlight away.
    outcome.redraw_count = 1;
    outcome.redraw[0] = one;
    return outcome;
  }
  outcome.redraw_count = 2;
  outcome.redraw[0] = one;
  outcome.redraw[1] = two;
  if (Cell(one.column, one.row) == kEmptyCell && Cell(two.column, two.row) == kEmptyCell) return outcome;
  // The walk is not symmetric, so the pair is tried from both ends.
  if (PairAllowed(one.column, one.row, two.column, two.row) || PairAllowed(two.column, two.row, one.column, one.row)) {
    BoardStep step{StepKind::kPair, {one, two, Cell(one.column, one.row)}, state.cells, {}};
    RemovePair(state.cells, one, two, state.settle);
    step.after = state.cells;
    state.steps.push_back(step);
    state.undone.clear();
    state.tiles_left -= 2;
    AddFallenCells(step, outcome);
    outcome.pair_left = true;
  }
  return outcome;
}

Spot FirstSpot() { return state.spot1; }

Spot SecondSpot() { return state.spot2; }

// ---- Pairing rule -------------------------------------------------------------------------------

bool PairAllowed(int32_t column1, int32_t row1, int32_t column2, int32_t row2) {
  if (WalkCell(column1, row1) != WalkCell(column2, row2)) return false;
  const bool same_column = column1 == column2 && (row1 - row2 == 1 || row2 - row1 == 1);
  const bool same_row = row1 == row2 && (column1 - column2 == 1 || column2 - column1 == 1);
  if (same_column || same_row) return true;
  for (Direction direction : {Direction::kUp, Direction::kDown, Direction::kRight, Direction::kLeft}) {
    if (FindPath(direction, 0, true, column1, row1, column2, row2)) return true;
  }
  return false;
}

bool FindPath(Direction direction, int32_t turns, bool first, int32_t column, int32_t row, int32_t target_column,
              int32_t target_row) {
  if (first) state.marks.fill(PathMark{});
  for (;;) {
    if (column < 0 || column > kColumns + 1 || row < 0 || row > kRows + 1) return false;

    // A position on the ring just outside the board is a line that has left it: it runs along
    // the outside to the target's row or column and comes back in, which costs two turns.
    if (column == 0) {
      column = 1;
      row = target_row;
      direction = Direction::kRight;
      turns += 2;
    } else if (row == 0) {
      row = 1;
      column = target_column;
      direction = Direction::kDown;
      turns += 2;
    } else if (column == kColumns + 1) {
      column = kColumns;
      row = target_row;
      direction = Direction::kLeft;
      turns += 2;
    } else if (row == kRows + 1) {
      row = kRows;
      column = target_column;
      direction = Direction::kUp;
      turns += 2;
    }
    if (turns > 2) return false;
    if (column == target_column && row == target_row) return true;
    if (!first && WalkCell(column, row) != kEmptyCell) return false;

    const bool vertical = IsVertical(direction);
    const uint8_t axis = vertical ? kVerticalMark : kHorizontalMark;
    const int32_t step_column = direction == Direction::kRight ? 1 : direction == Direction::kLeft ? -1 : 0;
    const int32_t step_row = direction == Direction::kDown ? 1 : direction == Direction::kUp ? -1 : 0;
    while (OnBoard(column, row)) {
      PathMark& mark = state.marks[CellIndex(column, row)];
      // Crossed the same way before with no more turns: nothing new lies ahead.
      if ((mark.axis & axis) != 0 && mark.turns <= turns) return false;
      mark.axis |= axis;
      mark.turns = static_cast<uint8_t>(turns);
      if (column == target_column && row == target_row) return true;
      if (!first && WalkCell(column, row) != kEmptyCell) return false;
      if (vertical) {
        if (FindPath(Direction::kRight, turns + 1, false, column + 1, row, target_column, target_row)) return true;
        if (FindPath(Direction::kLeft, turns + 1, false, column - 1, row, target_column, target_row)) return true;
      } else {
        if (FindPath(Direction::kUp, turns + 1, false, column, row - 1, target_column, target_row)) return true;
        if (FindPath(Direction::kDown, turns + 1, false, column, row + 1, target_column, target_row)) return true;
      }
      first = false;
      column += step_column;
      row += step_row;
    }
    // Stepped off the board: go round again, and the ring test above carries the line outside.
  }
}

bool PairJoins(const BoardCells& cells, Spot one, Spot two) {
  if (!OnBoard(one.column, one.row) || !OnBoard(two.column, two.row)) return false;
  if (one.column == two.column && one.row == two.row) return false;
  const uint8_t kind = cells[CellIndex(one.column, one.row)];
  if (kind == kEmptyCell || kind != cells[CellIndex(two.column, two.row)]) return false;
  const BoardCells* const before = state.walk_cells;
  state.walk_cells = &cells;
  const bool joins =
      PairAllowed(one.column, one.row, two.column, two.row) || PairAllowed(two.column, two.row, one.column, one.row);
  state.walk_cells = before;
  return joins;
}

// ---- Undo and redo record --------------------------------------------------------------------------

namespace {

int32_t TileCount(const BoardCells& cells) {
  return static_cast<int32_t>(
      std::count_if(cells.begin(), cells.end(), [](uint8_t cell) { return cell != kEmptyCell; }));
}

// Puts `cells` on the board; tiles left moves by the tiles that came or went, so a count set apart
// from the board (a load) keeps its difference.
void PutCells(const BoardCells& cells) {
  state.tiles_left += TileCount(cells) - TileCount(state.cells);
  state.cells = cells;
}

}  // namespace

std::optional<BoardStep> UndoStep() {
  if (state.steps.empty()) return std::nullopt;
  const BoardStep step = state.steps.back();
  if (state.cells != step.after) return std::nullopt;  // the board changed under the record: leave it be
  state.steps.pop_back();
  PutCells(step.before);
  state.undone.push_back(step);
  return step;
}

std::optional<BoardStep> RedoStep() {
  if (state.undone.empty()) return std::nullopt;
  const BoardStep step = state.undone.back();
  if (state.cells != step.before) return std::nullopt;
  state.undone.pop_back();
  PutCells(step.after);
  state.steps.push_back(step);
  return step;
}

std::optional<RemovedPair> UndoPair() {
  if (state.steps.empty() || state.steps.back().kind != StepKind::kPair) return std::nullopt;
  const std::optional<BoardStep> step = UndoStep();
  if (!step) return std::nullopt;
  return step->pair;
}

std::vector<RemovedPair> RemovedPairs() {
  std::vector<RemovedPair> pairs;
  for (const BoardStep& step : state.steps) {
    if (step.kind == StepKind::kPair) pairs.push_back(step.pair);
  }
  return pairs;
}

int32_t UndoSteps() { return static_cast<int32_t>(state.steps.size()); }

int32_t RedoSteps() { return static_cast<int32_t>(state.undone.size()); }

void ClearUndoRecord() {
  state.steps.clear();
  state.undone.clear();
}

void RecordRemovedPair(const RemovedPair& pair) {
  BoardStep step{StepKind::kPair, pair, state.cells, state.cells};
  if (OnBoard(pair.one.column, pair.one.row)) step.before[CellIndex(pair.one.column, pair.one.row)] = pair.kind;
  if (OnBoard(pair.two.column, pair.two.row)) step.before[CellIndex(pair.two.column, pair.two.row)] = pair.kind;
  state.steps.push_back(step);
  state.undone.clear();
}

void RecordShuffle(const BoardCells& before) {
  if (before == state.cells) return;  // nothing moved: nothing to take back
  state.steps.push_back({StepKind::kShuffle, {}, before, state.cells});
  state.undone.clear();
}

// ---- Gravity -------------------------------------------------------------------------------------

// The cells of `column` from the top down to row `lowest`, without the rows in `gone`, moved down
// in their order so that they end on `lowest`; the rows freed at the top are empty.
static void CloseColumn(BoardCells& cells, int32_t column, int32_t lowest, std::array<int32_t, 2> gone) {
  int32_t to = lowest;
  for (int32_t row = lowest; row >= 1; --row) {
    if (row == gone[0] || row == gone[1]) continue;
    cells[CellIndex(column, to--)] = cells[CellIndex(column, row)];
  }
  for (; to >= 1; --to) cells[CellIndex(column, to)] = kEmptyCell;
}

void CloseGaps(BoardCells& cells, Spot one, Spot two) {
  if (!OnBoard(one.column, one.row) || !OnBoard(two.column, two.row)) return;
  if (one.column == two.column) {
    CloseColumn(cells, one.column, std::max(one.row, two.row), {one.row, two.row});
    return;
  }
  CloseColumn(cells, one.column, one.row, {one.row, 0});
  CloseColumn(cells, two.column, two.row, {two.row, 0});
}

void RemovePair(BoardCells& cells, Spot one, Spot two, Settle settle) {
  cells[CellIndex(one.column, one.row)] = kEmptyCell;
  cells[CellIndex(two.column, two.row)] = kEmptyCell;
  if (settle == Settle::kFall) CloseGaps(cells, one, two);
}

void SetGameSettle(Settle settle) { state.settle = settle; }

Settle GameSettle() { return state.settle; }

// ---- Module --------------------------------------------------------------------------------------

void ResetRules() { state = State{}; }

}  // namespace velmora
