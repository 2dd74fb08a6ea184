// The line that joins two tiles of a pair: found on a board (of the legal lines, the one with the
// fewest turns, then the shortest), drawn through the cells' centres and, where it runs around the
// outside, in the margin beside the board's edge, and erased again by putting back the pixels it
// covered. A leaving pair and a hint show it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/rules.h"

namespace velmora {

// ---- Constants -----------------------------------------------------------------------------------
constexpr int32_t kPathWidth = 4;           // pixels across the line
constexpr int32_t kPathOutside = 12;        // how far outside the board's edge an outside run goes
constexpr double kPathLeastContrast = 3.0;  // the line against the tiles and the background

// ---- Finding -------------------------------------------------------------------------------------
// A point of the line: a cell, or a place on the ring just outside the board (column 0 or 13, row 0
// or 8).
struct PathPoint {
  int32_t column = 0;
  int32_t row = 0;
  bool operator==(const PathPoint&) const = default;
};
// The corners of the line from `one` to `two` on `cells`, both ends included (two points for a
// straight line, up to four); empty when no legal line joins them.
std::vector<PathPoint> FindPairPath(const BoardCells& cells, Spot one, Spot two);
int32_t PathTurns(const std::vector<PathPoint>& corners);   // corners minus the two ends
int32_t PathLength(const std::vector<PathPoint>& corners);  // in cells walked

// ---- Drawing -------------------------------------------------------------------------------------
int32_t PathX(int32_t column);  // where the line runs through a column (the margin for 0 and 13)
int32_t PathY(int32_t row);     // where the line runs through a row (the margin for 0 and 8)
// Draws the line over what is on screen, keeping the pixels it covers; a line drawn before is
// erased first. Over the background it takes the first of the skin's accents that reads on it
// (kPathLeastContrast), over each end's tile the first that reads on that tile's colour; black or
// white where no accent does.
void DrawPairPath(const std::vector<PathPoint>& corners);
void ErasePairPath();                     // puts back the pixels under the line; nothing when none is drawn
void ForgetPairPath();                    // the screen was drawn anew: the pixels kept are void and the line gone
bool PairPathShown();                     // a line is on screen
uint32_t PairPathColour();                // the line's colour over the background (the last one drawn)
uint32_t PairPathEndColour(int32_t end);  // its colour over the tile of its first (0) or last (1) end

// ---- Module --------------------------------------------------------------------------------------
void ResetPath();  // no line drawn; the pixels kept are forgotten

}  // namespace velmora
