// TavixGUI's object table: every element of the screen is a named record in one fixed table of
// 255 slots, created by name and type text, read and changed through properties named by text,
// found under the pointer through a per-pixel hit map, and drawn in the skin by its type.
//
// Names, types and property names are compared without regard to ASCII letter case. Slots are
// 1-based; a slot number outside 1..ObjectCount names no object. Rectangles are window pixels,
// inclusive on all four sides.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Limits ------------------------------------------------------------------------------------
constexpr int32_t kMaxObjects = 255;        // slots 1..255
constexpr int32_t kHitMapWidth = 2048;      // hit map cells x 1..2048
constexpr int32_t kHitMapHeight = 1080;     // hit map cells y 1..1080
constexpr int32_t kStampBaseLimit = 49999;  // past it the next reset clears the whole hit map
constexpr int32_t kFirstStampBase = 1;

// ---- Types -------------------------------------------------------------------------------------
// Type codes, the numbers of the type texts; a text that names no type gets kData (0).
enum ObjectType : int32_t {
  kData = 0,
  kWindow = 1,
  kLayer = 2,
  kTextBox = 3,
  kComment = 4,
  kLabel = 5,
  kProgressBar = 6,
  kCheckBoxL = 7,
  kCheckBox = 8,
  kButton = 9,
  kButtonC = 10,
  kButtonL = 11,
  kIcon = 12,
  kPasswordBox = 13,
  kButtonQim = 14,
  kBorder = 15,
  kDropDown = 16,
  kMainWindowMove = 17,
  kButtonClp = 18,
};
constexpr int32_t kTypeCount = 19;  // codes 0..18

// One object: eight texts and six integers, in the order the object file keeps them.
struct ObjectRecord {
  std::string name;    // "NAME"
  std::string type;    // "TYPE", as the creator wrote it
  std::string value;   // "VALUE": state "1".."4", text box text, or the caption
  std::string sound;   // "SOUND": kept for the creator
  std::string cursor;  // "CURSOR": cursor name shown over the object; "" no change
  std::string extra1;  // "EXTRA1": visible caption of stateful buttons, an icon's picture
  std::string owner;   // "OWNINGWINDOW"
  std::string label;   // (no property) an icon's label
  int32_t x1 = 0;      // "X1"
  int32_t y1 = 0;      // "Y1"
  int32_t x2 = 0;      // "X2"
  int32_t y2 = 0;      // "Y2"
  int32_t extra2 = 0;  // "EXTRA2"
  int32_t type_code = kData;
};

// ---- Table -------------------------------------------------------------------------------------
// Creates an object and returns its slot. The type decides the size and defaults; x1 = x2 = -1
// centres it across the window; "WINDOWCONTROLS" only makes the window controls for the
// rectangle and returns 0. A full table refuses the object: 0, a message at the text cursor,
// nothing written.
int32_t CreateObject(const std::string& name, const std::string& type, const std::string& caption,
                     const std::string& owner, const std::string& sound, const std::string& cursor, int32_t x1,
                     int32_t y1, int32_t x2, int32_t y2);
int32_t AllocateObject(const std::string& name);  // next slot with the name in it; 0 when the table is full
int32_t FindObject(const std::string& name);      // last slot with the name (cached), or -1
bool DeleteObject(const std::string& value, const std::string& field);  // field "NAME", "WINDOW", "OWNINGWINDOW"
void ResetObjects(int32_t also_pictures);      // empties the table for a new screen; 1 also empties the picture store
int32_t ObjectCount();                         // slots handed out since the last reset
const ObjectRecord& ObjectSlot(int32_t slot);  // slot 1..255; any other gives a blank record
int32_t TypeCode(const std::string& type);     // kData for a text that names no type

// ---- Properties --------------------------------------------------------------------------------
std::string GetObjectValue(const std::string& name);  // "" when no object has the name
// "X" (X2 - X1), "Y" (Y2 - Y1), "X1", "Y1", "X2", "Y2"; -1 for another property or an unknown name.
int32_t GetObjectMetric(const std::string& name, const std::string& property);
// "NAME", "TYPE", "VALUE", "SOUND", "CURSOR", "EXTRA1", "OWNINGWINDOW"; "" otherwise.
std::string GetObjectProperty(const std::string& name, const std::string& property);
// Text properties take the text, "X1", "Y1", "X2", "Y2", "EXTRA2" the number; returns the text.
// The hit map is not restamped.
std::string SetObjectProperty(const std::string& name, const std::string& property, const std::string& text,
                              int32_t number);
// BUTTONC, LAYER and BUTTONQIM only: mode 0 "1", mode 1 on a BUTTONC "4", anything else "3".
void SetObjectState(const std::string& name, int32_t mode);
void SetCaptionColour(uint32_t colour, const std::string& type);  // "COMMENT", "LABEL": the caption colour

// ---- GUI state ---------------------------------------------------------------------------------
std::string LastCreatedName();  // "" after a reset
std::string ActivatedName();    // "" when none
void ClearActivated();
bool ExitRequested();       // VALUE of "exit" or "wnd_exit" is "4"
std::string FocusedName();  // "" when none
// The named object (any kind) takes the focus without a frame, so Tab goes on from it and Space
// or Enter activates it; an unknown name leaves the focus alone.
void FocusObject(const std::string& name);

// ---- Hit map -----------------------------------------------------------------------------------
int32_t ObjectAt(int32_t x, int32_t y);  // slot stamped last at the pixel in this generation, or 0
void StampObject(int32_t slot);          // writes the object's rectangle
void UnstampObject(int32_t slot);        // removes what the slot stamped in this generation
int32_t StampBase();                     // moves by 255 per reset

// ---- Drawing -----------------------------------------------------------------------------------
void DrawObject(int32_t slot);                  // by its type code
void RedrawObject(const std::string& name);     // the first object with the name
void RedrawOwnedBy(const std::string& window);  // every object of the window, in slot order
void RedrawAll();                               // the language mark and every object, within the damage
// A BUTTONCLP button: framed box, caption and picture from the list "caption(picture)".
void DrawClipButton(const std::string& state, const std::string& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t FocusNext();                     // next focusable object after the focused one; returns the focused slot
void DrawFocusFrame();                   // dotted frame just inside the focused object
void RemoveFocusFrame();                 // the frame's dots give back what they covered (an object's redraw need not)
std::string OpenDropDown(int32_t slot);  // the popup list of a DROPDOWN; the chosen line as text

// ---- Copies ------------------------------------------------------------------------------------
// Copies count slots from first on onto the slots from destination on (the runs may overlap);
// count 0 runs to the end of the table. The table grows to hold the copy; the hit map is not
// touched. Out of bounds: a message at the text cursor, no copy.
void copy_object_memory(int32_t first, int32_t destination, int32_t count);

// ---- Module ------------------------------------------------------------------------------------
void ResetGuiObjectsState();  // empty table, empty hit map, stamp base 1 (tests call it in set-up)

}  // namespace tavixgui
