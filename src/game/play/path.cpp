// The line of a pair: its search over the ringed board, its drawing and its erasing.
#include "game/play/path.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "game/play/game_screen.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

// The skin's colours tried for the line, strongest accents first; black and white close the list
// so that some colour always reads.
constexpr int32_t kCandidateSlots[] = {19, 14, 9, 5, 15, 4, 10, 7};

struct KeptPixel {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t colour = 0;
};

struct State {
  std::vector<KeptPixel> kept;  // what the line covers, to be put back
  bool shown = false;
  uint32_t colour = 0;             // over the board's background and the margin
  std::array<uint32_t, 2> ends{};  // over the tiles of the line's two ends
};
State state;

bool EmptyOnRing(const BoardCells& cells, int32_t column, int32_t row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return true;
  return cells[CellIndex(column, row)] == kEmptyCell;
}

// The corners of the walk through `points`, both ends included and nothing inside a straight run;
// empty when a cell between the ends is not empty or the walk comes back on itself.
std::vector<PathPoint> Walk(const BoardCells& cells, const std::array<PathPoint, 4>& points) {
  std::vector<PathPoint> steps{points[0]};
  for (size_t k = 1; k < points.size(); ++k) {
    const PathPoint to = points[k];
    const int32_t step_column = (to.column > steps.back().column) - (to.column < steps.back().column);
    const int32_t step_row = (to.row > steps.back().row) - (to.row < steps.back().row);
    while (!(steps.back() == to)) steps.push_back({steps.back().column + step_column, steps.back().row + step_row});
  }
  std::unordered_set<int32_t> seen;
  for (size_t k = 0; k < steps.size(); ++k) {
    if (!seen.insert(steps[k].row * 16 + steps[k].column).second) return {};
    if (k > 0 && k + 1 < steps.size() && !EmptyOnRing(cells, steps[k].column, steps[k].row)) return {};
  }
  std::vector<PathPoint> corners{steps.front()};
  for (size_t k = 1; k + 1 < steps.size(); ++k) {
    const bool turns = steps[k].column - steps[k - 1].column != steps[k + 1].column - steps[k].column ||
                       steps[k].row - steps[k - 1].row != steps[k + 1].row - steps[k].row;
    if (turns) corners.push_back(steps[k]);
  }
  corners.push_back(steps.back());
  return corners;
}

// A box of the line around the run from (x1, y1) to (x2, y2).
struct Box {
  int32_t x1, y1, x2, y2;
};

Box RunBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t before = kPathWidth / 2;
  const int32_t after = kPathWidth - before - 1;
  return {std::min(x1, x2) - before, std::min(y1, y2) - before, std::max(x1, x2) + after, std::max(y1, y2) + after};
}

// The mean colour of the tile of `end` as it is on screen now.
std::optional<uint32_t> TileColour(PathPoint end) {
  if (end.column < 1 || end.column > kColumns || end.row < 1 || end.row > kRows) return std::nullopt;
  const int32_t x = CellX(end.column);
  const int32_t y = CellY(end.row);
  int64_t red = 0;
  int64_t green = 0;
  int64_t blue = 0;
  int64_t count = 0;
  for (int32_t at_y = y; at_y < y + kTileHeight; ++at_y) {
    for (int32_t at_x = x; at_x < x + kTileWidth; ++at_x) {
      const uint32_t colour = tu::PixelAt(at_x, at_y);
      if (colour == tu::kInvalidColour) continue;
      red += tu::RedOf(colour);
      green += tu::GreenOf(colour);
      blue += tu::BlueOf(colour);
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return tu::MakeColour(static_cast<int32_t>(red / count), static_cast<int32_t>(green / count),
                        static_cast<int32_t>(blue / count));
}

// The first of the skin's accents that reads against `ground`; failing that (a skin without a
// strong accent), black or white, whichever reads better.
uint32_t ColourOn(uint32_t ground) {
  for (const int32_t slot : kCandidateSlots) {
    const uint32_t colour = tavixgui::SkinColour(slot);
    if (tavixgui::ContrastRatio(colour, ground) >= kPathLeastContrast) return colour;
  }
  const uint32_t black = tu::MakeColour(0, 0, 0);
  const uint32_t white = tu::MakeColour(255, 255, 255);
  return tavixgui::ContrastRatio(black, ground) >= tavixgui::ContrastRatio(white, ground) ? black : white;
}

}  // namespace

// ============================================================================================
// Finding
// ============================================================================================
std::vector<PathPoint> FindPairPath(const BoardCells& cells, Spot one, Spot two) {
  const PathPoint from{one.column, one.row};
  const PathPoint to{two.column, two.row};
  if (from == to) return {};
  std::vector<PathPoint> best;
  const auto consider = [&](const std::array<PathPoint, 4>& points) {
    std::vector<PathPoint> corners = Walk(cells, points);
    if (corners.empty() || PathTurns(corners) > 2) return;
    const bool better = best.empty() || PathTurns(corners) < PathTurns(best) ||
                        (PathTurns(corners) == PathTurns(best) && PathLength(corners) < PathLength(best));
    if (better) best = std::move(corners);
  };
  // Every line of at most two turns is a column, a row and a column, or a row, a column and a row,
  // each part perhaps of length 0: its middle part lies on some row or some column of the ring.
  for (int32_t row = 0; row <= kRows + 1; ++row) consider({from, {from.column, row}, {to.column, row}, to});
  for (int32_t column = 0; column <= kColumns + 1; ++column) consider({from, {column, from.row}, {column, to.row}, to});
  return best;
}

int32_t PathTurns(const std::vector<PathPoint>& corners) {
  return std::max<int32_t>(0, static_cast<int32_t>(corners.size()) - 2);
}

int32_t PathLength(const std::vector<PathPoint>& corners) {
  int32_t length = 0;
  for (size_t k = 1; k < corners.size(); ++k) {
    length += std::abs(corners[k].column - corners[k - 1].column) + std::abs(corners[k].row - corners[k - 1].row);
  }
  return length;
}

// ============================================================================================
// Drawing
// ============================================================================================
int32_t PathX(int32_t column) {
  if (column < 1) return kBoardX - kPathOutside;
  if (column > kColumns) return kBoardX + kColumns * kTileWidth + kPathOutside;
  return CellX(column) + kTileWidth / 2;
}

int32_t PathY(int32_t row) {
  if (row < 1) return kBoardY - kPathOutside;
  const int32_t bottom = kBoardY + kRows * kTileHeight;
  // Below the board the button row comes close: the line keeps between the two.
  if (row > kRows) return bottom + std::min(kPathOutside, (kButtonRowY - bottom) / 2);
  return CellY(row) + kTileHeight / 2;
}

void DrawPairPath(const std::vector<PathPoint>& corners) {
  ErasePairPath();
  if (corners.size() < 2) return;
  std::vector<Box> boxes;
  for (size_t k = 1; k < corners.size(); ++k) {
    boxes.push_back(RunBox(PathX(corners[k - 1].column), PathY(corners[k - 1].row), PathX(corners[k].column),
                           PathY(corners[k].row)));
  }
  std::unordered_set<int64_t> seen;
  // A box's outline may reach a pixel past its edge: a band around it is kept too.
  constexpr int32_t kBand = 2;
  for (const Box& box : boxes) {
    for (int32_t y = box.y1 - kBand; y <= box.y2 + kBand; ++y) {
      for (int32_t x = box.x1 - kBand; x <= box.x2 + kBand; ++x) {
        const uint32_t colour = tu::PixelAt(x, y);
        if (colour == tu::kInvalidColour || !seen.insert(int64_t{y} * 65536 + x).second) continue;
        state.kept.push_back({x, y, colour});
      }
    }
  }
  // Most of the line lies on empty cells and the margin, which have the background's colour; its two
  // ends lie on tiles, where it takes the colour that reads on each tile.
  const std::array<std::optional<uint32_t>, 2> tiles = {TileColour(corners.front()), TileColour(corners.back())};
  state.colour = ColourOn(tavixgui::SkinColour(tavixgui::kColourWindowBackground));
  for (const Box& box : boxes) tu::FillBox(box.x1, box.y1, box.x2 + 1, box.y2 + 1, state.colour, state.colour);
  for (size_t end = 0; end < 2; ++end) {
    const PathPoint cell = end == 0 ? corners.front() : corners.back();
    const std::optional<uint32_t>& tile = tiles[end];
    state.ends[end] = tile ? ColourOn(*tile) : state.colour;
    if (!tile) continue;
    const Box on_tile{CellX(cell.column), CellY(cell.row), CellX(cell.column) + kTileWidth - 1,
                      CellY(cell.row) + kTileHeight - 1};
    for (const Box& box : boxes) {
      const Box part{std::max(box.x1, on_tile.x1), std::max(box.y1, on_tile.y1), std::min(box.x2, on_tile.x2),
                     std::min(box.y2, on_tile.y2)};
      if (part.x1 > part.x2 || part.y1 > part.y2) continue;
      tu::FillBox(part.x1, part.y1, part.x2 + 1, part.y2 + 1, state.ends[end], state.ends[end]);
    }
  }
  state.shown = true;
}

void ErasePairPath() {
  // Put back in the reverse order of keeping, though no pixel is kept twice.
  for (auto pixel = state.kept.rbegin(); pixel != state.kept.rend(); ++pixel)
    tu::PutPixel(pixel->x, pixel->y, pixel->colour);
  state.kept.clear();
  state.shown = false;
}

void ForgetPairPath() {
  state.kept.clear();
  state.shown = false;
}

bool PairPathShown() { return state.shown; }

uint32_t PairPathColour() { return state.colour; }

uint32_t PairPathEndColour(int32_t end) { return state.ends[end == 0 ? 0 : 1]; }

// ============================================================================================
// Module
// ============================================================================================
void ResetPath() { state = State{}; }

}  // namespace velmora
