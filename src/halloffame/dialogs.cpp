// The Hall of Fame's entry dialog, built on the widget library.
#include "halloffame/dialogs.h"

#include "game/text.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "halloffame/halloffame.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace halloffame {

namespace {

using velmora::Tr;

constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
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

}  // namespace

std::string HallOfFameEntry(const std::string& name, const std::string& motto, int32_t time) {
  if (!name.empty()) SetLastName(FitName(name));
  if (!motto.empty()) SetLastMotto(FitMotto(motto));
  tavixgui::ResetObjects(0);
  tavixgui::SetCaptionColour(kBlack, "comment");
  tavixgui::KeepCommentsReadable();
  // The window is only drawn: its frame stays on the screen and its controls stay as objects.
  // TRANSLATORS: the title of the Hall of Fame's windows.
  tavixgui::CreateObject("main_window", "window", Tr("Hall of Fame.."), "", "", "", 200, 300, 600, 490);
  tavixgui::RedrawAll();
  tavixgui::DeleteObject("main_window", "NAME");

  // The rank before the entry goes in is the slot the entry then takes.
  // TRANSLATORS: {0} is the place in the Hall of Fame (1 to 31), {1} the winning time ("2:05.500").
  const std::string ranked = tavixunit::FillIn(Tr("You ranked {0} with a time of {1}"),
                                               {tavixunit::NumberText(QualifyingRank(time)), TimeText(time)});
  tavixgui::CreateObject("about", "comment", Tr("You made it to the Hall of Fame"), "no", "", "", kDialogX, 330, -1, 0);
  CreateBelow("about1", "comment", ranked, -1);
  // TRANSLATORS: this label and the next stand left of a text box the player types in; the box
  // starts right of the longer of the two, so they should stay as short as the English.
  CreateBelow("namecom", "comment", Tr("Name :"), 0);
  CreateBoxBeside("name", LastName(), "TavixBrenik");
  CreateBelow("wisdomcom", "comment", Tr("Words of Wisdom :"), 0);
  CreateBoxBeside("wisdom", LastMotto(), "TavixBrenikMyWordsOfWisdoms");
  CreateBelow("ok", "buttonc", Tr("Ok"), -1);
  tavixgui::CreateObject("exit", "buttonc", Tr("Exit"), "no", "", "", Metric("ok", "X2") + 10, Metric("ok", "Y1"), -1,
                         0);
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

}  // namespace halloffame
