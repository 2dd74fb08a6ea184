// QIM picture store: one fixed pixel memory of colour cells and a table of named rectangles over it.
// Pictures are found by name through a sorted table, a one-entry lookup memory and a checked search;
// a picture's pixels are the cells x1 < X <= x2, y1 < Y <= y2 of its record.
// Cells hold colour values (red in bits 0-7, green 8-15, blue 16-23), cell (1, 1) is the top left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qim {

// ---- Fixed sizes -----------------------------------------------------------------------------------
inline constexpr int32_t kMemoryWidth = 2348;   // columns of the pixel memory, X in 1..2348
inline constexpr int32_t kMemoryHeight = 1424;  // rows of the pixel memory, Y in 1..1424
inline constexpr int32_t kCellCount = kMemoryWidth * kMemoryHeight;
inline constexpr int32_t kTableSlots = 256;           // slots 1..256; slot 256 always stays blank
inline constexpr int32_t kMaxPictures = 255;          // the count never exceeds this
inline constexpr int32_t kSettingSlots = 8;           // store settings 1..8
inline constexpr int32_t kSettingMemoryWidth = 100;   // StoreSetting(100) gives kMemoryWidth
inline constexpr int32_t kSettingMemoryHeight = 101;  // StoreSetting(101) gives kMemoryHeight
inline constexpr const char* kStoreVersion = "0.751";

// Store setting numbers with a meaning.
inline constexpr int32_t kSettingLength = 1;        // size along X of the last .qim picture read
inline constexpr int32_t kSettingWidth = 2;         // size along Y of the last .qim picture read
inline constexpr int32_t kSettingBackground = 3;    // background colour of the last .qim picture read
inline constexpr int32_t kSettingPictureCount = 5;  // the picture count (read-only: writes are ignored)
inline constexpr int32_t kSettingOffsetX = 6;       // added to a .qim picture's rectangle at registration
inline constexpr int32_t kSettingOffsetY = 7;

// ---- Records -----------------------------------------------------------------------------------------
// A drawing cache of a picture (the ready image or the mask), built and used by the drawing module.
// The store only moves it with its record and releases it; pixels are row by row, width * height.
struct PictureImage {
  bool exists = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // ready image: surface pixels; mask: 1 where transparent, else 0
};

struct QIM_INFO {
  std::string name;  // upper-cased (ASCII a-z only) at registration; empty in an unused slot
  int32_t x1 = 0;    // (x1, y1) is the corner just outside the picture
  int32_t y1 = 0;
  int32_t x2 = 0;  // (x2, y2) is its last pixel
  int32_t y2 = 0;
  PictureImage ready;
  PictureImage mask;
};

// The shared cursor that properties and drawing read: left = x1, top = y1, right = x2 - 1, bottom = y2 - 1.
struct PictureSelection {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// ---- Module ------------------------------------------------------------------------------------------
void ResetStoreModule();  // back to the program-start state (tests call it in set-up)

// ---- Table -------------------------------------------------------------------------------------------
void ResetPictureStore();  // empties table, settings, load position, selection and every cell
void RegisterPicture(const std::string& name, int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // no pixel copied
int32_t LocatePicture(const std::string& name);        // slot index, 0 = not found (checked against the name)
void RemovePicture(const std::string& name);           // shifts the table down; pixels and caches untouched
void UnloadPicture(const std::string& name);           // releases caches, blackens the cells, removes the record
int32_t PictureCount();                                // pictures in the table, 0..255
void WriteStoreStatistics(const std::string& reason);  // appends one dump of the table to "qim_stats.dat"
const QIM_INFO& PictureRecord(int32_t index);          // slot 1..256; any other index gives a blank record
QIM_INFO& MutablePictureRecord(int32_t index);         // for the drawing module's caches; asserts 1..256

// ---- Selection and properties ------------------------------------------------------------------------
int32_t SelectPicture(const std::string& name);  // "ALL": (1, 1, setting 1, setting 2) and 0; unknown: 0, unchanged
int32_t SelectPictureByIndex(int32_t index);     // 1..256 selects that slot; others give 0, unchanged
const PictureSelection& CurrentSelection();
// "NUMBER", "MAXX", "X2", "MAXY", "Y2", "SIZEX", "SIZEY", "X", "X1", "Y", "Y1", "CENTERX", "CENTERY",
// "CENTERX2", "CENTERY2" (any case); "BMP_CORE" with "SIZEX"/"SIZEY" gives the last BMP header size.
int32_t PictureProperty(const std::string& picture, const std::string& property);
int32_t PicturePropertyByNumber(int32_t index, int32_t number);  // numbers 1..11 as the named properties

// ---- Pixel memory ------------------------------------------------------------------------------------
uint32_t GetStorePixel(int32_t x, int32_t y);               // 0 outside 1..2348 x 1..1424
void SetStorePixel(int32_t x, int32_t y, uint32_t colour);  // ignored outside the memory
bool InStoreMemory(int32_t x, int32_t y);
// The whole memory for block work: cell (x, y) is at (y - 1) * kMemoryWidth + (x - 1).
// Callers must check coordinates with InStoreMemory first.
uint32_t* StoreCells();

// ---- Settings, load position, transparency -----------------------------------------------------------
int32_t StoreSetting(int32_t slot);                 // 1..8, 100 and 101; others give 0
void SetStoreSetting(int32_t slot, int32_t value);  // 1..8 except 5 (the count); others ignored
void SetLoadPosition(int32_t x, int32_t y);
int32_t LoadPositionX();
int32_t LoadPositionY();
void SetTransparentColour(uint32_t colour);  // also turns transparency on
uint32_t TransparentColour();
void TransparencyOff();  // the colour is kept
bool TransparencyOn();
void SetLastBmpSize(int32_t width, int32_t height);  // written by the BMP reader; read via "BMP_CORE"

// ---- Switches and lookup memory ----------------------------------------------------------------------
bool BinarySearchOn();  // on except during UnloadPicture
void SetBinarySearch(bool on);
bool PrepareOnRegistration();  // off at start; the drawing module's SetPrepareOnRegistration turns it on
bool FastDrawingDisabled();    // off at start; drawing then never builds or uses the caches
void SetFastDrawingDisabled(bool disabled);
const std::string& LookupMemoryName();  // upper-cased name last looked up or registered
int32_t LookupMemoryIndex();            // slot that went with it, 0 = not found
std::string StoreVersion();             // "0.751"

// ---- Hooks for the drawing module ------------------------------------------------------------------
// Builds a picture's caches at registration (which passes the name): setting one turns
// prepare-on-registration on, nullptr turns it off. A module reset turns it off.
using PrepareImagesHook = bool (*)(const std::string& name);
void SetPrepareImagesHook(PrepareImagesHook hook);
// Releases one cache; false means the window system refused (the cache is marked absent all the same).
// Without a hook the store frees the pixel block itself, which never fails.
using ReleaseImageHook = bool (*)(PictureImage& image);
void SetReleaseImageHook(ReleaseImageHook hook);
bool ReleaseImage(PictureImage& image);  // through the hook; leaves the image absent; false = refused

}  // namespace qim
