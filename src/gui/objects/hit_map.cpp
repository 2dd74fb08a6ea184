// The hit map: one stamp per window pixel naming the object stamped there last. A stamp is
// base + slot; raising the base by 255 at each new screen retires every old stamp at once
// without touching the map, and the map is cleared only when the base has grown past its limit.
#include <algorithm>

#include "gui/objects/gui_state.h"
#include "gui/objects/objects.h"
#include "platform/zeroed_block.h"

namespace tavixgui {

// ============================================================================================
// State
// ============================================================================================
namespace {

constexpr size_t kCells = static_cast<size_t>(kHitMapWidth) * kHitMapHeight;
static_assert(kCells == 2211840);

// The part of the map a slot stamped in this generation, so that removing it finds every cell
// it wrote even after the object's rectangle changed.
struct StampedArea {
  bool any = false;
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};

struct HitMap {
  tavixunit::ZeroedBlock<int32_t> cells = tavixunit::ZeroedBlock<int32_t>(kCells);  // resident where stamped
  int32_t base = kFirstStampBase;
  std::array<StampedArea, kMaxObjects + 1> stamped{};  // slots 1..255; [0] unused
};

HitMap map;

size_t CellIndex(int32_t x, int32_t y) {
  return static_cast<size_t>(y - 1) * kHitMapWidth + static_cast<size_t>(x - 1);
}

bool IsSlot(int32_t slot) { return slot >= 1 && slot <= kMaxObjects; }

}  // namespace

// ============================================================================================
// Stamps
// ============================================================================================
void StampObject(int32_t slot) {
  if (!IsSlot(slot)) return;
  const ObjectRecord& record = ObjectSlot(slot);
  const int32_t x1 = std::max(record.x1, 1);
  const int32_t x2 = std::min(record.x2, kHitMapWidth);
  const int32_t y1 = std::max(record.y1, 1);
  const int32_t y2 = std::min(record.y2, kHitMapHeight);
  if (x1 > x2 || y1 > y2) return;
  const int32_t stamp = map.base + slot;
  for (int32_t y = y1; y <= y2; ++y) {
    std::fill_n(map.cells.begin() + static_cast<std::ptrdiff_t>(CellIndex(x1, y)), x2 - x1 + 1, stamp);
  }
  StampedArea& area = map.stamped[static_cast<size_t>(slot)];
  if (!area.any) {
    area = StampedArea{true, x1, y1, x2, y2};
  } else {
    area =
        StampedArea{true, std::min(area.x1, x1), std::min(area.y1, y1), std::max(area.x2, x2), std::max(area.y2, y2)};
  }
}

void UnstampObject(int32_t slot) {
  if (!IsSlot(slot)) return;
  StampedArea& area = map.stamped[static_cast<size_t>(slot)];
  if (!area.any) return;
  const int32_t stamp = map.base + slot;
  for (int32_t y = area.y1; y <= area.y2; ++y) {
    for (int32_t x = area.x1; x <= area.x2; ++x) {
      int32_t& cell = map.cells[CellIndex(x, y)];
      if (cell == stamp) cell = 0;
    }
  }
  area = StampedArea{};
}

int32_t ObjectAt(int32_t x, int32_t y) {
  if (x < 1 || x > kHitMapWidth || y < 1 || y > kHitMapHeight) return 0;
  // One unsigned comparison for base < v <= base + 255.
  const uint32_t offset = static_cast<uint32_t>(map.cells[CellIndex(x, y)]) - static_cast<uint32_t>(map.base) - 1u;
  return offset < static_cast<uint32_t>(kMaxObjects) ? static_cast<int32_t>(offset) + 1 : 0;
}

int32_t StampBase() { return map.base; }

// ============================================================================================
// Generations
// ============================================================================================
void AdvanceStampGeneration() {
  if (map.base <= kStampBaseLimit) {
    map.base += kMaxObjects;
  } else {
    map.base = 0;
    map.cells.Clear();
  }
  map.stamped.fill(StampedArea{});
}

void ResetHitMap() {
  map.cells.Clear();
  map.base = kFirstStampBase;
  map.stamped.fill(StampedArea{});
}

}  // namespace tavixgui
