// TavixGUI's popup list: a modal list of texts with its own small loop, chosen with the arrow
// keys, Enter, Space, Escape or a click; the window under it comes back from a copy.
#include <algorithm>

#include "gui/environment/contrast.h"
#include "gui/environment/controls.h"
#include "gui/environment/controls_internal.h"
#include "gui/environment/cursors.h"
#include "gui/text/splitters.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
constexpr int32_t kArrowKeyPause = 70;

// The list box and the geometry of its lines.
struct ListBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;  // of the widest entry
  int32_t line = 1;   // height of one entry
  int32_t count = 0;
  int32_t Right() const { return SaturatedSum(int64_t{x} + width, 8); }
  int32_t Bottom() const { return SaturatedSum(y, int64_t{line} * count); }
  int32_t LineTop(int32_t i) const { return SaturatedSum(y, int64_t{i - 1} * line); }
};

// Plain entries are black on the window colour, or white where the skin's window colour is too
// dark for black to read.
uint32_t PlainEntryColour() { return ReadableTextColour(kBlack, SkinColour(kColourWindowBackground)); }

// Entry i painted plain or highlighted.
void PaintEntry(const ListBox& box, const std::vector<std::string>& entries, int32_t i, bool highlighted) {
  const uint32_t back = SkinColour(highlighted ? kColourMenuActive : kColourWindowBackground);
  tavixunit::FillBox(SaturatedSum(box.x, 1), SaturatedSum(box.LineTop(i), 1), SaturatedSum(box.Right(), -1),
                     SaturatedSum(box.LineTop(i + 1), -1), back, back);
  if (highlighted) tavixunit::SetTextColour(SkinColour(kColourButtonTextSkin));
  tavixunit::WriteAt(SaturatedSum(box.x, 2), box.LineTop(i), entries[static_cast<size_t>(i - 1)]);
  tavixunit::SetTextColour(PlainEntryColour());
}

}  // namespace

int32_t PopupList(int32_t x, int32_t y, int32_t count, const std::vector<std::string>& entries, int32_t min_right) {
  ListBox box;
  box.count = std::clamp(
      count, 0, std::min(kPopupEntries, static_cast<int32_t>(std::min<size_t>(entries.size(), kPopupEntries))));
  for (int32_t i = 1; i <= box.count; ++i) {
    box.width = std::max(box.width, tavixunit::TextWidth(entries[static_cast<size_t>(i - 1)]));
  }
  // As wide as the field it drops from, at least.
  if (min_right > x) box.width = std::max(box.width, SaturatedSum(min_right, -int64_t{x} - 8));
  box.line = std::max(tavixunit::TextHeight("A"), 1);
  SetGuiCursor(CursorFile("ARROW"));
  tavixunit::SaveScreen();
  const uint32_t kept_colour = tavixunit::TextColour();
  tavixunit::SetTextColour(PlainEntryColour());

  // Kept on the window: a list that would reach past the right or bottom edge moves back in.
  const int64_t window_w = tavixunit::WindowWidth();
  const int64_t window_h = tavixunit::WindowHeight();
  const int64_t list_h = int64_t{box.line} * box.count;
  if (x < 0) {
    box.x = 10;
  } else {
    box.x = window_w < int64_t{x} + box.width + 8 ? SaturatedSum(window_w - box.width, -18) : x;
  }
  if (y < 0) {
    box.y = 10;
  } else {
    box.y = window_h < int64_t{y} + list_h ? SaturatedSum(window_h - list_h, -14) : y;
  }

  tavixunit::FillBox(box.x, box.y, box.Right(), box.Bottom(), SkinColour(kColourWindowBorder),
                     SkinColour(kColourWindowBackground));
  for (int32_t i = 1; i <= box.count; ++i) {
    tavixunit::WriteAt(SaturatedSum(box.x, 2), box.LineTop(i), entries[static_cast<size_t>(i - 1)]);
  }

  int32_t sel = -1;
  int32_t shown = -1;
  bool first_pass = true;
  int32_t seen_x = 0;
  int32_t seen_y = 0;
  bool done = false;
  while (!done) {
    const int32_t mouse_x = tavixunit::MouseX();
    const int32_t mouse_y = tavixunit::MouseY();
    if (first_pass || mouse_x != seen_x || mouse_y != seen_y) {
      sel = mouse_y < box.y ? -1 : SaturatedSum((int64_t{mouse_y} - box.y) / box.line, 1);
    }
    first_pass = false;
    seen_x = mouse_x;
    seen_y = mouse_y;

    tavixunit::Pause(GuiSetting(kSettingPollPause));
    const std::string key = tavixunit::UpperCase(tavixunit::ReadKey());
    if (key == "UP ARROW") {
      sel = sel - 1 < 1 ? box.count : sel - 1;
      tavixunit::Pause(kArrowKeyPause);
    } else if (key == "DOWN ARROW") {
      sel = sel + 1 > box.count ? 1 : sel + 1;
      tavixunit::Pause(kArrowKeyPause);
    } else if (key == "ESCAPE") {
      sel = 0;
      done = true;
    } else if (key == "ENTER" || key == " ") {
      done = true;
    }

    if (sel != shown) {
      if (shown >= 1 && shown <= box.count) PaintEntry(box, entries, shown, false);
      if (sel >= 1 && sel <= box.count) PaintEntry(box, entries, sel, true);
    }
    if (tavixunit::ReadButtonEvent(1) == 1) {
      const int32_t at_x = tavixunit::MouseX();
      const int32_t at_y = tavixunit::MouseY();
      const bool outside = at_x < box.x || at_y < box.y || at_x > box.Right() || at_y > box.Bottom();
      if (outside) sel = 0;
      done = true;
    }
    shown = sel;
  }

  tavixunit::RestoreScreen();
  tavixunit::ReadButtonEvent(1);
  tavixunit::ResetButtonEvents();
  tavixunit::SetTextColour(kept_colour);
  SetGuiCursor(CursorFile("ARROW"));
  return sel;
}

std::string OpenDropDown(const std::string& list, int32_t x1, int32_t y2, int32_t x2) {
  const int32_t n = std::min(SplitLine(list), kDropDownEntries);
  std::vector<std::string> entries;
  for (int32_t i = 1; i <= n; ++i) entries.push_back(Token(i));
  tavixunit::DrainButtonEvents(1);
  return tavixunit::NumberText(PopupList(x1, SaturatedSum(y2, 2), n, entries, x2));
}

}  // namespace tavixgui
