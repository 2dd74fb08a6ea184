// Ties between the files of the objects library that a program using TavixGUI does not see: the
// GUI state kept with the table (read and written by the GUI step), writable slots for the
// object file, and the hooks by which the table and the hit map keep each other current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/objects/objects.h"

namespace tavixgui {

// A pixel of the screen as it was before the focus frame's dot covered it.
struct CoveredPixel {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t colour = 0;
};

// Everything a reset of the table clears besides the slots; slot numbers 0 mean none.
struct GuiState {
  int32_t last_created = 0;
  int32_t activated = 0;
  int32_t hovered = 0;
  int32_t previously_hovered = 0;
  int32_t focused = 0;
  bool keyboard_activation = false;
  bool keys_enabled = true;
  bool window_controls = false;  // the main window's minimise control exists
  std::string active_window;
  std::string last_key;
  std::vector<CoveredPixel> under_focus_frame;  // what the last focus frame's dots covered
};

GuiState& CurrentGuiState();
ObjectRecord& MutableObjectSlot(int32_t slot);  // slot 1..255 (asserted)
void SetObjectCount(int32_t count);             // 0..255 (asserted)
bool IsEmptySlot(const ObjectRecord& record);   // never created, deleted, or cleared by a reset
void ForgetFoundName();                         // empties FindObject's cache

// Hit map: a new generation (the old stamps stop counting) and its reset to start-up.
void AdvanceStampGeneration();
void ResetHitMap();

void ResetObjectTable();  // empty table, nothing active, hovered or focused (the program-start state)

}  // namespace tavixgui
