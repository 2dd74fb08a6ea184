// The Hall of Fame's entry dialog and list, built on the widget library.
#include "halloffame/dialogs.h"

#include "gui/environment/skin.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "halloffame/halloffame.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace halloffame {

namespace {

constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
// The list's black box, and the line below which it stops listing (40 pixels above its bottom).
constexpr int32_t kListX1 = 200;
constexpr int32_t kListY1 = 100;
constexpr int32_t kListX2 = 800;
constexpr int32_t kListY2 = 600;
constexpr int32_t kListTextY = 110;
constexpr int32_t kListStopY = kListY2 - 40;
constexpr int32_t kListPause = 100;  // ms before the key wait, so the click that opened it is gone

// Places the next object below the previous one ("Y2" + 5) at the dialog's left edge.
constexpr int32_t kDialogX = 250;
constexpr int32_t kGap = 5;

int32_t Metric(const std::string& name, const char* property) { return tavixgui::GetObjectMetric(name, property); }

// A caption object at the left edge, 5 pixels below the object created last.
void CreateBelow(const std::string& name, const std::string& type, const std::string& caption, int32_t x2) {
  const int32_t y1 = Metric(tavixgui::LastCreatedName(), "Y2") + kGap;
  tavixgui::CreateObject(name, type, caption, "no", "", "", kDialogX, y1, x2, 0);
}

// A text box right of the comment created last, as wide as the sample text.
void CreateBoxBeside(const std::string& name, const std::string& text, const std::string& sample) {
  const std::string comment = tavixgui::LastCreatedName();
  const int32_t x1 = Metric(comment, "X2") + 10;
  tavixgui::CreateObject(name, "textbox", text, "no", "", "", x1, Metric(comment, "Y1"),
                         x1 + tavixunit::TextWidth(sample), 0);
}

// A slot holds an entry when it has a name, a motto or a time: an entry stored with an empty
// name keeps its time, while a slot left empty (by a gap in the file) has none of the three.
bool SlotUsed(const Entry& entry) { return !entry.name.empty() || !entry.motto.empty() || entry.time != 0; }

}  // namespace

std::string HallOfFameEntry(const std::string& name, const std::string& motto, int32_t time) {
  if (!name.empty()) SetLastName(FitName(name));
  if (!motto.empty()) SetLastMotto(FitMotto(motto));
  tavixgui::ResetObjects(0);
  tavixgui::SetCaptionColour(kBlack, "comment");
  // The window is only drawn: its frame stays on the screen and its controls stay as objects.
  tavixgui::CreateObject("main_window", "window", "Hall of Fame..", "", "", "", 200, 300, 600, 490);
  tavixgui::RedrawAll();
  tavixgui::DeleteObject("main_window", "NAME");

  // The rank before the entry goes in is the slot the entry then takes.
  const std::string ranked =
      "You ranked " + tavixunit::NumberText(QualifyingRank(time)) + " with a time of " + TimeText(time);
  tavixgui::CreateObject("about", "comment", "You made it to the Hall of Fame", "no", "", "", kDialogX, 330, -1, 0);
  CreateBelow("about1", "comment", ranked, -1);
  CreateBelow("namecom", "comment", "Name :", 0);
  CreateBoxBeside("name", LastName(), "TavixBrenik");
  CreateBelow("wisdomcom", "comment", "Words of Wisdom :", 0);
  CreateBoxBeside("wisdom", LastMotto(), "TavixBrenikMyWordsOfWisdoms");
  CreateBelow("ok", "buttonc", "Ok", -1);
  tavixgui::CreateObject("exit", "buttonc", "Exit", "no", "", "", Metric("ok", "X2") + 10, Metric("ok", "Y1"), -1, 0);
  tavixgui::RedrawAll();

  for (;;) {
    tavixgui::GuiStep();
    if (tavixgui::GetObjectValue("ok") == "4") {
      // The boxes take up to a thousand characters; the file's lines do not.
      const std::string entered_name = FitName(tavixgui::GetObjectValue("name"));
      const std::string entered_motto = FitMotto(tavixgui::GetObjectValue("wisdom"));
      SetLastName(entered_name);
      SetLastMotto(entered_motto);
      InsertEntry(entered_name, entered_motto, time);
      SaveHallOfFame();
      break;
    }
    if (tavixgui::ExitRequested()) break;
  }
  return "";
}

void ShowHallOfFame() {
  if (EntryCount() == 0) {
    tavixunit::ShowMessageBox("Hall of Fame..", "There are no highscores yet !", "OK", "I", "APPLICATION");
    return;
  }
  tavixunit::FillBox(kListX1, kListY1, kListX2, kListY2, kBlack, kBlack);
  // The lines are written in the skin's comment colour on bands of its window background, so
  // they read well in every skin whatever colours were drawn with before; both come back after.
  const uint32_t text_colour = tavixunit::TextColour();
  const uint32_t background_colour = tavixunit::BackgroundColour();
  tavixunit::SetTextColour(tavixgui::SkinColour(tavixgui::kColourComments));
  tavixunit::SetBackgroundColour(tavixgui::SkinColour(tavixgui::kColourWindowBackground));
  tavixunit::SetBackgroundMode("OPAQUE");
  tavixunit::SetTextCursor(0, kListTextY);
  const std::string rule(50, '~');
  tavixunit::WriteCentredLine("Rank   -   Name   -   Words of Wisdom   -  Time   ");
  tavixunit::WriteCentredLine(rule);
  // Every used slot by its own number: the slots can have gaps, so the count says nothing of
  // where the last entry is.
  for (int32_t slot = 1; slot <= kSlots && tavixunit::TextCursorY() <= kListStopY; ++slot) {
    const Entry& entry = SlotEntry(slot);
    if (!SlotUsed(entry)) continue;
    tavixunit::WriteCentredLine(tavixunit::NumberText(slot) + " - " + entry.name + " - " + entry.motto + " - " +
                                TimeText(entry.time));
  }
  tavixunit::WriteCentredLine(rule);
  tavixunit::WriteCentredLine("(any key to continue)");
  tavixunit::Pause(kListPause);
  tavixunit::SetBackgroundMode("TRANSPARENT");
  tavixunit::SetTextColour(text_colour);
  tavixunit::SetBackgroundColour(background_colour);
  tavixunit::WaitKey();
}

}  // namespace halloffame
