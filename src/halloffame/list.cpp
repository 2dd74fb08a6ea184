// The Hall of Fame list: a window of the skin with the entries in columns.
#include <algorithm>
#include <vector>

#include "game/text.h"
#include "gui/environment/frame.h"
#include "gui/environment/skin.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace halloffame {

namespace {

using velmora::Tr;

// The list's area, and the line below which it stops listing (40 pixels above its bottom). The
// window's title bar stands above the first line, so the lines keep their place and their stop.
constexpr int32_t kListX1 = 200;
constexpr int32_t kListX2 = 800;
constexpr int32_t kListY2 = 600;
constexpr int32_t kListTextY = 110;
constexpr int32_t kListStopY = kListY2 - 40;
constexpr int32_t kTitleRoom = 30;   // from the window's top to the first line
constexpr int32_t kListPause = 100;  // ms before the key wait, so the click that opened it is gone

// Columns: the rank and the time are aligned right at their right edge, name and motto left.
constexpr int32_t kRankRight = 250;
constexpr int32_t kNameLeft = 264;
constexpr int32_t kMottoLeft = 440;
constexpr int32_t kTimeRight = 784;
constexpr int32_t kTimeWidth = 80;
constexpr int32_t kColumnGap = 12;
constexpr char kMore[] = "..";

// A slot holds an entry when it has a name, a motto or a time: an entry stored with an empty
// name keeps its time, while a slot left empty (by a gap in the file) has none of the three.
bool SlotUsed(const Entry& entry) { return !entry.name.empty() || !entry.motto.empty() || entry.time != 0; }

// The text as it fits in width pixels: whole, or cut and ended with "..".
std::string Fit(const std::string& text, int32_t width) {
  if (tavixunit::TextWidth(text) <= width) return text;
  std::string cut = text;
  while (!cut.empty() && tavixunit::TextWidth(cut + kMore) > width) cut.pop_back();
  return cut + kMore;
}

void WriteRight(int32_t right, int32_t y, const std::string& text) {
  tavixunit::WriteAt(right - tavixunit::TextWidth(text), y, text);
}

void WriteColumns(int32_t y, const std::string& rank, const std::string& name, const std::string& motto,
                  const std::string& time) {
  WriteRight(kRankRight, y, rank);
  tavixunit::WriteAt(kNameLeft, y, Fit(name, kMottoLeft - kColumnGap - kNameLeft));
  tavixunit::WriteAt(kMottoLeft, y, Fit(motto, kTimeRight - kTimeWidth - kColumnGap - kMottoLeft));
  WriteRight(kTimeRight, y, Fit(time, kTimeWidth));
}

// The rule under the headings and under the last entry: a line across the columns in the middle
// of its text row.
void DrawRule(int32_t y, int32_t step) {
  const uint32_t colour = tavixgui::SkinColour(tavixgui::kColourWindowBorder);
  tavixunit::DrawLine(kListX1 + kColumnGap, y + step / 2, kListX2 - kColumnGap, y + step / 2, colour);
}

}  // namespace

std::string ShowHallOfFame(const std::string& more) {
  if (EntryCount() == 0) {
    tavixunit::ShowMessageBox(Tr("Hall of Fame.."), Tr("There are no highscores yet !"), "OK", "I", "APPLICATION");
    return "";
  }
  const int32_t step = tavixunit::TextHeight("A") + 1;
  // Every used slot by its own number: the slots can have gaps, so the count says nothing of
  // where the last entry is. The entries stop once the next line would pass the stop line.
  std::vector<int32_t> listed;
  for (int32_t slot = 1, y = kListTextY + step; slot <= kSlots && y + step <= kListStopY; ++slot) {
    if (!SlotUsed(SlotEntry(slot))) continue;
    listed.push_back(slot);
    y += step;
  }
  // The window reaches a free line below the last one, and its lower edge below that, however
  // large the font.
  const int32_t lines = static_cast<int32_t>(listed.size()) + 5;
  const int32_t edge = tavixgui::CachedPartSizes().downmiddle.y + 4;
  const int32_t bottom = std::max(kListY2, kListTextY + lines * step + edge);
  const int32_t top = kListTextY - kTitleRoom;
  tavixgui::DrawWindowFrame(Tr("Hall of Fame.."), 1, kListX1, top, kListX2 - kListX1, bottom - top);
  // The lines are written in the skin's comment colour straight on its window background; the
  // text colour comes back as it was.
  const uint32_t text_colour = tavixunit::TextColour();
  tavixunit::SetTextColour(tavixgui::SkinColour(tavixgui::kColourComments));
  tavixunit::SetBackgroundMode("TRANSPARENT");
  int32_t y = kListTextY;
  // TRANSLATORS: the headings of the Hall of Fame's columns: the rank's ends where the ranks end
  // (about 45 pixels from the window's edge), the name's has 160 pixels, the time's 80; a longer
  // one is cut and ended with "..".
  WriteColumns(y, Tr("Rank"), Tr("Name"), Tr("Words of Wisdom"), Tr("Time"));
  DrawRule(y += step, step);
  for (const int32_t slot : listed) {
    const Entry& entry = SlotEntry(slot);
    WriteColumns(y += step, tavixunit::NumberText(slot), entry.name, entry.motto, TimeText(entry.time));
  }
  DrawRule(y += step, step);
  std::string any_key = Tr("(any key to continue)");
  // TRANSLATORS: the Hall of Fame list's last line; {0} tells what else a key does ("T for your statistics").
  if (!more.empty()) any_key = tavixunit::FillIn(Tr("(any key to continue; {0})"), {more});
  tavixunit::WriteAt((kListX1 + kListX2 - tavixunit::TextWidth(any_key)) / 2, y += step, any_key);
  tavixunit::Pause(kListPause);
  tavixunit::SetTextColour(text_colour);
  return tavixunit::WaitKey();
}

}  // namespace halloffame
