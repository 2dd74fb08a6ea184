// TavixGUI's object table: the slots, creation with each type's sizing and defaults, lookup by
// name with its cache, deletion, the reset for a new screen, properties by text and copies.
#include "gui/objects/objects.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "gui/environment/controls.h"
#include "gui/environment/cursors.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_state.h"
#include "gui/text/splitters.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

// ============================================================================================
// State
// ============================================================================================
namespace {

constexpr std::array<const char*, kTypeCount> kTypeNames{
    "DATA",      "WINDOW",   "LAYER",    "TEXTBOX",        "COMMENT",   "LABEL", "PROGRESSBAR",
    "CHECKBOXL", "CHECKBOX", "BUTTON",   "BUTTONC",        "BUTTONL",   "ICON",  "TEXTBOX-PASSWORD",
    "BUTTONQIM", "BORDER",   "DROPDOWN", "MAINWINDOWMOVE", "BUTTONCLP",
};
static_assert(kTypeNames.size() == kButtonClp + 1);

constexpr char kWindowControlsType[] = "WINDOWCONTROLS";
// States and the pointing cursor as texts (assigned from strings, which also keeps GCC's
// optimiser from a false overlap warning on literal assignments).
const std::string kRest = "1";
const std::string kPressed = "3";
const std::string kActivated = "4";
const std::string kSelectCursor = "SELECT";
// TRANSLATORS: a line on the window; an object is a window, button or field of the program.
constexpr const char* kTableFullText = tavixunit::TextNoop("Error Creating object , the object table is full");
constexpr const char* kCopyOutOfBoundsText = tavixunit::TextNoop(
    // TRANSLATORS: a line on the window; copy_object_memory is the name of an operation, kept as it is.
    "Error Calling copy_object_memory , out of object array bounds");

// FindObject's memory of the last name it was asked for; empty until the first question.
struct NameCache {
  bool valid = false;
  std::string name;
  int32_t slot = -1;
};

struct State {
  std::array<ObjectRecord, kMaxObjects + 1> slots;  // slots 1..255; [0] unused
  int32_t count = 0;
  GuiState gui;
  NameCache cache;
};

State state;
const ObjectRecord kBlankRecord{};

bool InTable(int32_t slot) { return slot >= 1 && slot <= state.count; }

// Rectangles come from callers and files unchecked: sums saturate instead of overflowing.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A skin picture's size, or 0 when the store does not hold the picture (the store would
// otherwise answer with the size of whatever picture was selected before).
int32_t PictureSize(const std::string& picture, const char* axis) {
  if (picture.empty() || qim::LocatePicture(picture) == 0) return 0;
  return qim::PictureProperty(picture, axis);
}

// The last slot whose name (or owning window) equals the text, ignoring case; 0 for none.
int32_t LastMatching(const std::string& text, bool by_owner) {
  for (int32_t slot = state.count; slot >= 1; --slot) {
    const ObjectRecord& record = state.slots[slot];
    if (IsEmptySlot(record)) continue;
    if (tavixunit::EqualsIgnoreCase(by_owner ? record.owner : record.name, text)) return slot;
  }
  return 0;
}

// ---- Creation ----------------------------------------------------------------------------------

// The close, minimise and move areas over a window's title bar.
void MakeWindowControls(const std::string& window_name, bool controls_only, int32_t x1, int32_t y1, int32_t x2) {
  const int64_t exit_w = PictureSize("btnexit", "SIZEX");
  const int64_t exit_h = PictureSize("btnexit", "SIZEY");
  const int64_t right_w = PictureSize("upright", "SIZEX");
  const int64_t ty = int64_t{y1} + (PictureSize("upmiddle2", "SIZEY") - exit_h) / 2;
  CreateObject("wnd_exit", "layer", "1", "", "", "SELECT", Saturate(x2 - right_w - exit_w), Saturate(ty),
               Saturate(x2 - right_w), Saturate(ty + exit_h));
  if (!controls_only && !tavixunit::EqualsIgnoreCase(window_name, "main_window")) return;
  const int64_t min_w = PictureSize("btnminimize", "SIZEX");
  const int64_t m = x2 - right_w - exit_w - 2 - PictureSize("btnmaximize", "SIZEX") - 2 - min_w - 2;
  CreateObject("movehandle", "MAINWINDOWMOVE", "1", "", "", "SELECT", x1, y1, Saturate(m - 2), Saturate(ty + exit_h));
  CreateObject("wnd_minimize", "layer", "1", "", "", "SELECT", Saturate(m), Saturate(ty), Saturate(m + min_w),
               Saturate(ty + PictureSize("btnminimize", "SIZEY")));
  state.gui.window_controls = true;
}

// The type's size and defaults; (x1, y1, y2) are the arguments with values below -1 taken as 0.
void SizeByType(ObjectRecord& record, const std::string& caption, int32_t x1, int32_t y1, int32_t y2) {
  const int64_t left = x1;
  const int64_t top = y1;
  const auto size_from = [&](const std::string& picture) {
    record.x2 = Saturate(left + PictureSize(picture, "SIZEX"));
    record.y2 = Saturate(top + PictureSize(picture, "SIZEY"));
  };
  const int32_t text_height = tavixunit::TextHeight(caption);
  switch (record.type_code) {
    case kButtonClp: {
      record.extra1 = caption;
      record.value = kRest;
      SplitLine(caption);
      const std::string picture = Token(2);
      const int64_t picture_h = PictureSize(picture, "SIZEY");
      if (!picture.empty() && int64_t{y2} + 10 - top < picture_h) record.y2 = Saturate(top + picture_h + 10);
      break;
    }
    case kDropDown:
      record.extra1 = caption;
      record.value = kRest;
      record.cursor = kSelectCursor;
      record.y2 = Saturate(top + text_height);
      break;
    case kProgressBar: record.y2 = Saturate(top + text_height); break;
    case kIcon: {
      // The icon covers what DrawIcon paints: the picture over its label in a box.
      SplitLine(caption);
      record.label = Token(1);
      record.extra1 = Token(2);
      record.value = kRest;
      const int64_t label_w = tavixunit::TextWidth(std::string(1, ' ').append(record.label).append(1, ' '));
      const int64_t picture_h = PictureSize(record.extra1, "SIZEY");
      record.x2 = Saturate(left + std::max<int64_t>(label_w, PictureSize(record.extra1, "SIZEX")));
      record.y2 = Saturate(top + picture_h + 5 + tavixunit::TextHeight("A"));
      break;
    }
    case kWindow: record.extra2 = 0; break;
    case kLabel:
    case kComment:
      record.x2 = Saturate(left + tavixunit::TextWidth(caption));
      record.y2 = Saturate(top + text_height);
      break;
    case kTextBox:
    case kPasswordBox: record.y2 = Saturate(top + tavixunit::TextHeight("A") + 8); break;
    // The large check box and button have no pictures in a skin; they take the small ones' size.
    case kCheckBoxL:
    case kCheckBox: size_from("chks1"); break;
    case kButtonL:
    case kButton: size_from("btns1"); break;
    case kButtonC: {
      const int64_t width = int64_t{tavixunit::TextWidth(caption)} + 20;
      record.x2 = Saturate(left + (width > 44 ? width : 44));
      record.y2 = Saturate(top + 23);
      record.extra1 = caption;
      record.value = kRest;
      break;
    }
    case kButtonQim:
      size_from(caption + "0");
      record.extra1 = caption;
      record.value = kRest;
      break;
    default: break;  // the rectangle as given
  }
}

}  // namespace

// ============================================================================================
// Internal ties
// ============================================================================================
GuiState& CurrentGuiState() { return state.gui; }

ObjectRecord& MutableObjectSlot(int32_t slot) {
  assert(slot >= 1 && slot <= kMaxObjects && "object slot out of the table");
  return state.slots[static_cast<size_t>(std::clamp(slot, 1, kMaxObjects))];
}

void SetObjectCount(int32_t count) {
  assert(count >= 0 && count <= kMaxObjects && "object count out of the table");
  state.count = std::clamp(count, 0, kMaxObjects);
  ForgetFoundName();
}

bool IsEmptySlot(const ObjectRecord& record) { return record.name.empty() && record.type.empty(); }

void ForgetFoundName() { state.cache = NameCache{}; }

// ============================================================================================
// Table
// ============================================================================================
int32_t TypeCode(const std::string& type) {
  const std::string upper = tavixunit::UpperCase(type);
  for (int32_t code = 1; code < kTypeCount; ++code) {
    if (upper == kTypeNames[static_cast<size_t>(code)]) return code;
  }
  return kData;
}

int32_t AllocateObject(const std::string& name) {
  if (state.count >= kMaxObjects) return 0;
  ++state.count;
  state.slots[static_cast<size_t>(state.count)] = ObjectRecord{};
  state.slots[static_cast<size_t>(state.count)].name = name;
  ForgetFoundName();
  return state.count;
}

int32_t CreateObject(const std::string& name, const std::string& type, const std::string& caption,
                     const std::string& owner, const std::string& sound, const std::string& cursor, int32_t x1,
                     int32_t y1, int32_t x2, int32_t y2) {
  if (tavixunit::EqualsIgnoreCase(type, kWindowControlsType)) {
    MakeWindowControls(name, true, x1, y1, x2);
    return 0;
  }
  const int32_t slot = AllocateObject(name);
  if (slot == 0) {
    tavixunit::WriteLine(tavixunit::LibraryText(kTableFullText));
    return 0;
  }
  state.gui.last_created = slot;
  if (state.gui.focused == 0) state.gui.focused = slot;
  ObjectRecord& record = state.slots[static_cast<size_t>(slot)];
  record.type = type;
  record.value = caption;
  record.sound = sound;
  record.cursor = cursor;
  record.owner = owner;
  record.x1 = x1;
  record.y1 = y1;
  record.x2 = x2;
  record.y2 = y2;
  record.type_code = TypeCode(type);

  const bool centre = x1 == -1 && x2 == -1;
  const auto sizing = [](int32_t v) { return v < -1 ? 0 : v; };
  SizeByType(record, caption, sizing(x1), sizing(y1), sizing(y2));
  if (centre) {
    const int64_t width = int64_t{record.x2} - record.x1;
    record.x1 = Saturate((tavixunit::WindowWidth() - width) / 2);
    record.x2 = Saturate(record.x1 + width);
  }
  if (record.type_code != kBorder) StampObject(slot);
  if (record.type_code == kWindow) {
    MakeWindowControls(name, false, record.x1, record.y1, record.x2);
    state.gui.last_created = slot;
  }
  return slot;
}

int32_t FindObject(const std::string& name) {
  if (!state.cache.valid || state.cache.name != name) {
    state.cache = NameCache{true, name, LastMatching(name, false)};
    if (state.cache.slot == 0) state.cache.slot = -1;
  }
  return InTable(state.cache.slot) ? state.cache.slot : -1;
}

bool DeleteObject(const std::string& value, const std::string& field) {
  const bool by_owner =
      tavixunit::EqualsIgnoreCase(field, "WINDOW") || tavixunit::EqualsIgnoreCase(field, "OWNINGWINDOW");
  const int32_t slot = LastMatching(value, by_owner);
  if (slot == 0) return false;
  UnstampObject(slot);
  state.slots[static_cast<size_t>(slot)] = ObjectRecord{};
  ForgetFoundName();
  return true;
}

void ResetObjects(int32_t also_pictures) {
  AdvanceStampGeneration();
  for (int32_t slot = 1; slot <= state.count; ++slot) state.slots[static_cast<size_t>(slot)] = ObjectRecord{};
  state.count = 0;
  state.gui = GuiState{};
  // The mouse position of the last GUI step lives in the environment's settings.
  SetGuiSetting(kSettingMouseX, 0);
  SetGuiSetting(kSettingMouseY, 0);
  if (also_pictures == 1) qim::ResetPictureStore();
  tavixunit::ResetButtonEvents();
  ClearActivated();
  ForgetFoundName();
  SetGuiCursor(CursorFile("ARROW"));
}

int32_t ObjectCount() { return state.count; }

const ObjectRecord& ObjectSlot(int32_t slot) {
  return slot >= 1 && slot <= kMaxObjects ? state.slots[static_cast<size_t>(slot)] : kBlankRecord;
}

// ============================================================================================
// Properties
// ============================================================================================
std::string GetObjectValue(const std::string& name) {
  const int32_t slot = LastMatching(name, false);
  return slot == 0 ? std::string() : state.slots[static_cast<size_t>(slot)].value;
}

int32_t GetObjectMetric(const std::string& name, const std::string& property) {
  const int32_t slot = FindObject(name);
  if (slot < 1) return -1;
  const ObjectRecord& r = state.slots[static_cast<size_t>(slot)];
  const std::string upper = tavixunit::UpperCase(property);
  if (upper == "X") return Saturate(int64_t{r.x2} - r.x1);
  if (upper == "Y") return Saturate(int64_t{r.y2} - r.y1);
  if (upper == "X1") return r.x1;
  if (upper == "Y1") return r.y1;
  if (upper == "X2") return r.x2;
  if (upper == "Y2") return r.y2;
  return -1;
}

namespace {

// The text field a property name selects, or nullptr.
std::string* TextProperty(ObjectRecord& r, const std::string& upper) {
  if (upper == "NAME") return &r.name;
  if (upper == "TYPE") return &r.type;
  if (upper == "VALUE") return &r.value;
  if (upper == "SOUND") return &r.sound;
  if (upper == "CURSOR") return &r.cursor;
  if (upper == "EXTRA1") return &r.extra1;
  if (upper == "OWNINGWINDOW") return &r.owner;
  return nullptr;
}

int32_t* NumberProperty(ObjectRecord& r, const std::string& upper) {
  if (upper == "X1") return &r.x1;
  if (upper == "Y1") return &r.y1;
  if (upper == "X2") return &r.x2;
  if (upper == "Y2") return &r.y2;
  if (upper == "EXTRA2") return &r.extra2;
  return nullptr;
}

}  // namespace

std::string GetObjectProperty(const std::string& name, const std::string& property) {
  const int32_t slot = LastMatching(name, false);
  if (slot == 0) return "";
  const std::string* field = TextProperty(state.slots[static_cast<size_t>(slot)], tavixunit::UpperCase(property));
  return field == nullptr ? std::string() : *field;
}

std::string SetObjectProperty(const std::string& name, const std::string& property, const std::string& text,
                              int32_t number) {
  const int32_t slot = LastMatching(name, false);
  if (slot == 0) return text;
  ObjectRecord& record = state.slots[static_cast<size_t>(slot)];
  const std::string upper = tavixunit::UpperCase(property);
  if (int32_t* field = NumberProperty(record, upper)) *field = number;
  if (std::string* field = TextProperty(record, upper)) {
    *field = text;
    // A renamed object must not be answered from the cache under its old name.
    if (upper == "NAME") ForgetFoundName();
  }
  return text;
}

void SetObjectState(const std::string& name, int32_t mode) {
  const int32_t slot = LastMatching(name, false);
  if (slot == 0) return;
  ObjectRecord& record = state.slots[static_cast<size_t>(slot)];
  const int32_t code = record.type_code;
  if (code != kButtonC && code != kLayer && code != kButtonQim) return;
  if (mode == 0) {
    record.value = kRest;
  } else if (mode == 1 && code == kButtonC) {
    record.value = kActivated;
  } else {
    record.value = kPressed;
  }
}

void SetCaptionColour(uint32_t colour, const std::string& type) {
  if (tavixunit::EqualsIgnoreCase(type, "COMMENT") || tavixunit::EqualsIgnoreCase(type, "LABEL")) {
    SetSkinColour(kColourComments, colour);
  }
}

// ============================================================================================
// GUI state
// ============================================================================================
std::string LastCreatedName() { return InTable(state.gui.last_created) ? ObjectSlot(state.gui.last_created).name : ""; }

std::string ActivatedName() { return InTable(state.gui.activated) ? ObjectSlot(state.gui.activated).name : ""; }

void ClearActivated() { state.gui.activated = 0; }

bool ExitRequested() { return GetObjectValue("exit") == "4" || GetObjectValue("wnd_exit") == "4"; }

void FocusObject(const std::string& name) {
  if (const int32_t slot = FindObject(name); slot >= 1) state.gui.focused = slot;
}

std::string FocusedName() { return InTable(state.gui.focused) ? ObjectSlot(state.gui.focused).name : ""; }

// ============================================================================================
// Copies
// ============================================================================================
void copy_object_memory(int32_t first, int32_t destination, int32_t count) {
  // 0 runs both ranges up to the end of the table, whichever reaches it first.
  const int64_t run = count == 0 ? kMaxObjects - int64_t{std::max(first, destination)} + 1 : count;
  if (first < 1 || destination < 1 || run < 1 || first + run - 1 > kMaxObjects || destination + run - 1 > kMaxObjects) {
    tavixunit::WriteLine(tavixunit::LibraryText(kCopyOutOfBoundsText));
    return;
  }
  // Overlapping runs are copied from the far end when they move up, so no slot is read after
  // it was overwritten.
  const auto copy_one = [](int32_t from, int32_t to) {
    ObjectRecord& target = state.slots[static_cast<size_t>(to)];
    target = state.slots[static_cast<size_t>(from)];
    target.type_code = TypeCode(target.type);
  };
  const int32_t n = static_cast<int32_t>(run);
  if (destination > first) {
    for (int32_t i = n - 1; i >= 0; --i) copy_one(first + i, destination + i);
  } else {
    for (int32_t i = 0; i < n; ++i) copy_one(first + i, destination + i);
  }
  // The count stays: a copy moves records, it does not hand out slots. Copies past the count lie
  // outside every scan until a creation takes the slot and empties it.
  ForgetFoundName();
}

// ============================================================================================
// Module
// ============================================================================================
void ResetObjectTable() { state = State{}; }

}  // namespace tavixgui
