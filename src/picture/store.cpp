// QIM picture store: the pixel memory, the sorted picture table, lookup, selection, properties,
// removal, unloading and reset.
#include "picture/store.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <new>

#include "picture/picture_log.h"
#include "platform/text.h"
#include "platform/window.h"
#include "platform/zeroed_block.h"

namespace qim {

// ============================================================================================
// State
// ============================================================================================
namespace {

// Slot 256 stays blank: a removal copies it down over the last record.
static_assert(kTableSlots == kMaxPictures + 1);
// At four bytes a cell this comes to 13,374,208 bytes, so a change to either memory dimension has
// to change this number too.
static_assert(kCellCount == 3343552);

// Kept in one struct so that ResetStoreModule restores its defaults with one assignment. The cells
// and the release hook live outside it and need their own handling.
struct State {
  std::array<QIM_INFO, kTableSlots + 1> table;        // slots 1..256; [0] unused
  // The picture count shares this array with the caller's settings, so filling the array with 0
  // also empties the table as far as the count goes.
  std::array<int32_t, kSettingSlots + 1> settings{};  // slots 1..8; [0] unused; [5] is the count
  int32_t load_x = 0;
  int32_t load_y = 0;
  PictureSelection selection;
  int32_t bmp_width = 0;
  int32_t bmp_height = 0;
  bool transparency = false;
  uint32_t transparent_colour = 0;
  // Upper-case name of the last lookup or registration; lookup_index is its slot, or 0 when the
  // lookup failed. A 0 makes the next lookup of that name search again.
  std::string lookup_name;
  int32_t lookup_index = 0;
  bool binary_search = true;
  PrepareImagesHook prepare = nullptr;  // set: prepare-on-registration is on
  bool fast_drawing_disabled = false;
};

// Set by tests only; it outlives module resets so that a test's set-up keeps it.
struct Hooks {
  ReleaseImageHook release = nullptr;
};

State state;
// One block for the life of the program: 13 MB of which a program mostly fills a small part (the
// game a tile sheet and the skin's pictures); only written cells take memory, and a store reset
// gives them back at no cost.
tavixunit::ZeroedBlock<uint32_t> cells(kCellCount);
Hooks hooks;
// PictureRecord returns a reference to this for an index out of range, so it has to outlive the
// call.
const QIM_INFO kBlankRecord{};

// Returns a reference, so ++Count() and --Count() change the settings slot itself.
int32_t& Count() { return state.settings[kSettingPictureCount]; }

// Rectangles come from files and callers unchecked; arithmetic on them wraps instead of overflowing.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value)); }

// Cells lie row by row and count from 1: (1, 1) is index 0 and (3, 2) is kMemoryWidth + 2. Callers
// check the range first, because a 0 coordinate would wrap round in size_t.
size_t CellIndex(int32_t x, int32_t y) {
  return static_cast<size_t>(y - 1) * kMemoryWidth + static_cast<size_t>(x - 1);
}

// The far edges are stored one less than in the record: x1 = 10 and x2 = 20 select left 10 and
// right 19, which makes SIZEX 9. The subtraction is done in 64 bits, so the smallest x2 wraps
// instead of overflowing.
void SelectRecord(const QIM_INFO& record) {
  state.selection.left = record.x1;
  state.selection.top = record.y1;
  state.selection.right = Wrap(int64_t{record.x2} - 1);
  state.selection.bottom = Wrap(int64_t{record.y2} - 1);
}

// Forgets the images without calling the release hook, so whoever still owns them must have
// released or moved them before.
void ClearCaches(QIM_INFO& record) {
  record.ready = PictureImage{};
  record.mask = PictureImage{};
}

// Every cell of the record's rectangle that lies inside the memory becomes black.
void BlackenCells(const QIM_INFO& record) {
  // The rectangle starts one cell after x1 and y1 and includes x2 and y2. With x1 = -5 and x2 = 3
  // the clipped columns are 1 to 3; when nothing is left the range is reversed and the loops do
  // not run.
  const int64_t x_from = std::max<int64_t>(int64_t{record.x1} + 1, 1);
  const int64_t x_to = std::min<int64_t>(record.x2, kMemoryWidth);
  const int64_t y_from = std::max<int64_t>(int64_t{record.y1} + 1, 1);
  const int64_t y_to = std::min<int64_t>(record.y2, kMemoryHeight);
  for (int64_t y = y_from; y <= y_to; ++y) {
    for (int64_t x = x_from; x <= x_to; ++x) {
      cells[CellIndex(static_cast<int32_t>(x), static_cast<int32_t>(y))] = 0;
    }
  }
}

// The value of one property of the current selection, by its number (1..11).
int32_t SelectionValue(int32_t number) {
  const int64_t left = state.selection.left;
  const int64_t top = state.selection.top;
  const int64_t right = state.selection.right;
  const int64_t bottom = state.selection.bottom;
  const int64_t w = tavixunit::WindowWidth();
  const int64_t h = tavixunit::WindowHeight();
  switch (number) {
    case 1:
    case 2: return Wrap(right);
    case 3: return Wrap(bottom);
    case 4: return Wrap(right - left);
    case 5: return Wrap(bottom - top);
    case 6: return Wrap(left);
    case 7: return Wrap(top);
    case 8: return Wrap(w / 2 - Wrap(right - left) / 2 - left);
    // The shift that centres the selection in the window. For a window 800 wide, left 10 and right
    // 109, this is 400 - 49 - 10 = 341, which puts the left edge at 351. Number 10 adds the right
    // edge and gives 450, where that edge ends up.
    case 9: return Wrap(h / 2 - Wrap(bottom - top) / 2 - top);
    case 10: return Wrap(w / 2 - Wrap(right - left) / 2 - left + right);
    case 11: return Wrap(h / 2 - Wrap(bottom - top) / 2 - top + bottom);
    default: return 0;
  }
}

struct NamedProperty {
  const char* name;
  int32_t number;
};
// Several names may share a number, as MAXX and NUMBER do; PictureProperty compares them from the
// front without regard to case.
inline constexpr std::array<NamedProperty, 15> kProperties{{
    {"NUMBER", 1},
    {"MAXX", 1},
    {"X2", 2},
    {"MAXY", 3},
    {"Y2", 3},
    {"SIZEX", 4},
    {"SIZEY", 5},
    {"X", 6},
    {"X1", 6},
    {"Y", 7},
    {"Y1", 7},
    {"CENTERX", 8},
    {"CENTERY", 9},
    {"CENTERX2", 10},
    {"CENTERY2", 11},
}};

}  // namespace

// ============================================================================================
// Module and hooks
// ============================================================================================
void ResetStoreModule() {
  // Also drops the prepare hook, the lookup memory and the switches, which ResetPictureStore
  // keeps.
  state = State{};
  cells.Clear();
}

// Passing null turns preparation on registration off.
void SetPrepareImagesHook(PrepareImagesHook hook) { state.prepare = hook; }
void SetReleaseImageHook(ReleaseImageHook hook) { hooks.release = hook; }

// Without a hook the release counts as done. The image is blanked even when the hook reports
// failure, so the same image is not handed over a second time.
bool ReleaseImage(PictureImage& image) {
  const bool released = hooks.release == nullptr || hooks.release(image);
  image = PictureImage{};
  return released;
}

// ============================================================================================
// Table
// ============================================================================================
void RegisterPicture(const std::string& name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Stopping at kMaxPictures keeps the last slot blank, which RemovePicture relies on when it
  // shifts records down.
  if (Count() >= kMaxPictures) {
    WriteStoreDebugLine("QIM Memory Full");
    return;
  }
  // Stored in upper case because the sort order here and the binary search compare names with
  // plain > and <.
  const std::string upper = tavixunit::UpperCase(name);
  const int32_t count = ++Count();

  // Insertion keeps the table sorted; a newer record goes after older ones of the same name.
  int32_t slot = 1;
  // Larger names move up one slot until the gap is in place. Adding C to B, D, F makes count 4: F
  // goes to slot 4, D to slot 3, B stays, and C takes slot 2.
  if (count > 1) {
    int32_t p = count;
    while (true) {
      --p;
      if (state.table[p].name > upper) {
        state.table[p + 1] = std::move(state.table[p]);
        if (p > 1) continue;
        slot = 1;
      } else {
        slot = p + 1;
      }
      break;
    }
  }

  QIM_INFO& record = state.table[slot];
  record.name = upper;
  record.x1 = x1;
  record.y1 = y1;
  record.x2 = x2;
  record.y2 = y2;
  // A record moved out of this slot may have left its image fields behind; without this the new
  // picture could share images with its neighbour.
  ClearCaches(record);

  // The shift may have moved the remembered slot, so the memory is pointed at the new record.
  // Among pictures of one name, the next lookup then finds the newest.
  state.lookup_name = upper;
  state.lookup_index = slot;

  // Comes last so that the hook finds a complete record and a lookup memory that leads to it.
  if (state.prepare != nullptr && !state.fast_drawing_disabled) state.prepare(upper);
}

// Tries the remembered slot first, then searches, then checks that the slot really holds the name.
// Returns 0 when there is no match, and remembers that result as well.
int32_t LocatePicture(const std::string& name) {
  const std::string upper = tavixunit::UpperCase(name);
  int32_t result = state.lookup_name == upper ? state.lookup_index : 0;

  if (result == 0) {
    if (state.binary_search) {
      int32_t lo = 1;
      int32_t hi = Count();
      while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        // With equal names the hit is whichever one the halving meets first: three equal names in
        // slots 1 to 3 give slot 2, where the linear search below gives slot 1.
        if (tavixunit::EqualsIgnoreCase(state.table[mid].name, upper)) {
          result = mid;
          break;
        }
        if (upper < state.table[mid].name) {
          hi = mid - 1;
        } else {
          lo = mid + 1;
        }
      }
    } else {
      for (int32_t i = 1; i <= Count(); ++i) {
        if (tavixunit::EqualsIgnoreCase(state.table[i].name, upper)) {
          result = i;
          break;
        }
      }
    }
  }

  // The memory may be stale after a removal or reset shifted the slots under it.
  if (result != 0 && !tavixunit::EqualsIgnoreCase(state.table[result].name, upper)) {
    WriteStoreStatistics("QIM Locate (" + upper + ") as " + std::to_string(result) + state.table[result].name);
    result = 0;
  }

  state.lookup_name = upper;
  state.lookup_index = result;
  return result;
}

// Takes out the record alone: images are not released and cells keep their colours, so
// UnloadPicture does both before calling this.
void RemovePicture(const std::string& name) {
  const int32_t i = LocatePicture(name);
  if (i == 0) return;
  const int32_t count = Count();
  // The last record needs no shift. Removing slot 2 of 4 instead copies slots 3, 4 and 5 down to
  // 2, 3 and 4.
  if (i == count) {
    state.table[i] = QIM_INFO{};
  } else {
    // Slot count + 1 (at most 256) is always blank, so the last copy empties slot count.
    for (int32_t j = i; j <= count; ++j) state.table[j] = std::move(state.table[j + 1]);
    state.table[count + 1] = QIM_INFO{};
  }
  --Count();
}

void UnloadPicture(const std::string& name) {
  state.binary_search = false;
  // Selecting also stores the slot in the lookup memory. "ALL" and an unknown name both return 0
  // and end in the log line below.
  const int32_t i = SelectPicture(name);
  if (i < 1 || i > kTableSlots) {
    WriteStoreDebugLine("Could not unload QIM `" + name + "` , " + std::to_string(i));
  } else {
    QIM_INFO& record = state.table[i];
    if (record.ready.exists && !ReleaseImage(record.ready)) {
      WriteStoreDebugLine("Could not DeleteObject DC ready `" + name + "`");
    }
    record.ready = PictureImage{};
    if (record.mask.exists && !ReleaseImage(record.mask)) {
      WriteStoreDebugLine("Could not DeleteObject DC masked `" + name + "`");
    }
    record.mask = PictureImage{};

    // Cells shared with other pictures go black as well.
    BlackenCells(record);

    // Has to follow the release and the blackening, which need the record's images and rectangle.
    // The lookup memory still holds slot i, so the same record is removed even among equal names;
    // afterwards the reference above no longer stands for this picture.
    RemovePicture(name);
  }
  state.binary_search = true;
}

// Empties the table but keeps the transparency, the switches, the hooks, the last bitmap size and
// the lookup memory. A slot remembered from before is caught by the name check in LocatePicture.
void ResetPictureStore() {
  state.selection = PictureSelection{};
  state.load_x = 0;
  state.load_y = 0;
  state.settings.fill(0);
  cells.Clear();
  // Walks the whole table, since the count has already been cleared with the settings.
  for (int32_t i = 1; i <= kTableSlots; ++i) {
    QIM_INFO& record = state.table[i];
    if (record.ready.exists) ReleaseImage(record.ready);
    if (record.mask.exists) ReleaseImage(record.mask);
    record = QIM_INFO{};
  }
}

int32_t PictureCount() { return Count(); }

void WriteStoreStatistics(const std::string& reason) {
  StatisticsDump dump{kStoreVersion, reason, state.binary_search, {}};
  dump.names.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 1; i <= Count(); ++i) dump.names.push_back(state.table[i].name);
  AppendStatisticsDump(dump);
}

// The reference points into the table, so a later registration or removal can put another picture
// behind it.
const QIM_INFO& PictureRecord(int32_t index) {
  if (index < 1 || index > kTableSlots) return kBlankRecord;
  return state.table[index];
}

QIM_INFO& MutablePictureRecord(int32_t index) {
  assert(index >= 1 && index <= kTableSlots && "picture slot out of range");
  // Where asserts are compiled out, the index is brought into range: 0 gives slot 1 and 300 gives
  // slot 256.
  return state.table[std::clamp(index, 1, kTableSlots)];
}

// ============================================================================================
// Selection and properties
// ============================================================================================
int32_t SelectPicture(const std::string& name) {
  // "ALL" sets a selection from the LENGTH and WIDTH settings yet returns 0, so 0 alone does not
  // mean that nothing was selected. An unknown name leaves the earlier selection in place.
  if (tavixunit::EqualsIgnoreCase(name, "ALL")) {
    state.selection = PictureSelection{1, 1, state.settings[kSettingLength], state.settings[kSettingWidth]};
    return 0;
  }
  const int32_t i = LocatePicture(name);
  if (i != 0) SelectRecord(state.table[i]);
  return i;
}

int32_t SelectPictureByIndex(int32_t index) {
  if (index < 1 || index > kTableSlots) return 0;
  SelectRecord(state.table[index]);
  return index;
}

// Refers to the live selection, which the next select or property call may change; DrawRotated
// takes a copy for its loops.
const PictureSelection& CurrentSelection() { return state.selection; }

int32_t PictureProperty(const std::string& picture, const std::string& property) {
  // Answered from the size given to SetLastBmpSize, without touching the table or the selection;
  // other properties of this name go through the normal lookup.
  if (tavixunit::EqualsIgnoreCase(picture, "BMP_CORE")) {
    if (tavixunit::EqualsIgnoreCase(property, "SIZEX")) return state.bmp_width;
    if (tavixunit::EqualsIgnoreCase(property, "SIZEY")) return state.bmp_height;
  }
  // Asking for a property changes the current selection as a side effect.
  SelectPicture(picture);
  for (const NamedProperty& named : kProperties) {
    if (tavixunit::EqualsIgnoreCase(property, named.name)) return SelectionValue(named.number);
  }
  return 0;
}

int32_t PicturePropertyByNumber(int32_t index, int32_t number) {
  SelectPictureByIndex(index);
  return SelectionValue(number);
}

// ============================================================================================
// Pixel memory
// ============================================================================================
bool InStoreMemory(int32_t x, int32_t y) { return x >= 1 && x <= kMemoryWidth && y >= 1 && y <= kMemoryHeight; }

uint32_t GetStorePixel(int32_t x, int32_t y) { return InStoreMemory(x, y) ? cells[CellIndex(x, y)] : 0; }

void SetStorePixel(int32_t x, int32_t y, uint32_t colour) {
  if (InStoreMemory(x, y)) cells[CellIndex(x, y)] = colour;
}

// Gives unchecked access in CellIndex order, so callers clip their coordinates first, as
// CaptureBitmap does once per row.
uint32_t* StoreCells() { return cells.data(); }

// ============================================================================================
// Settings, load position, transparency
// ============================================================================================
int32_t StoreSetting(int32_t slot) {
  // The memory's dimensions are constants, answered before the range check and not from the
  // settings array.
  if (slot == kSettingMemoryWidth) return kMemoryWidth;
  if (slot == kSettingMemoryHeight) return kMemoryHeight;
  if (slot < 1 || slot > kSettingSlots) return 0;
  return state.settings[slot];
}

void SetStoreSetting(int32_t slot, int32_t value) {
  // The count belongs to the table: changing it from outside would put blank or stale slots in use.
  if (slot < 1 || slot > kSettingSlots || slot == kSettingPictureCount) return;
  state.settings[slot] = value;
}

// Taken as given, negative values included; the loaders clip when they write cells.
void SetLoadPosition(int32_t x, int32_t y) {
  state.load_x = x;
  state.load_y = y;
}
int32_t LoadPositionX() { return state.load_x; }
int32_t LoadPositionY() { return state.load_y; }

// Choosing a colour also switches transparency on; TransparencyOff leaves the colour stored.
void SetTransparentColour(uint32_t colour) {
  state.transparent_colour = colour;
  state.transparency = true;
}
uint32_t TransparentColour() { return state.transparent_colour; }
void TransparencyOff() { state.transparency = false; }
bool TransparencyOn() { return state.transparency; }

void SetLastBmpSize(int32_t width, int32_t height) {
  state.bmp_width = width;
  state.bmp_height = height;
}

// ============================================================================================
// Switches and lookup memory
// ============================================================================================
bool BinarySearchOn() { return state.binary_search; }
void SetBinarySearch(bool on) { state.binary_search = on; }
// Tells only whether a hook is set; RegisterPicture also skips the hook while fast drawing is
// disabled.
bool PrepareOnRegistration() { return state.prepare != nullptr; }
bool FastDrawingDisabled() { return state.fast_drawing_disabled; }
void SetFastDrawingDisabled(bool disabled) { state.fast_drawing_disabled = disabled; }
const std::string& LookupMemoryName() { return state.lookup_name; }
int32_t LookupMemoryIndex() { return state.lookup_index; }
std::string StoreVersion() { return kStoreVersion; }

}  // namespace qim
