// Every text the game and its dialogs draw reads on what is behind it, in both skins: on the drawn
// pixels, the text's ink (the pixel farthest in luminance from the ground) against its ground (the
// commonest colour around the text) reaches a contrast of at least 4.5 : 1.
#include <cstdio>
#include <map>

#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/pause.h"
#include "game/play/statistics_window.h"
#include "game_fixture.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/text.h"
#include "platform/types.h"

namespace velmora::testing {
namespace {

struct Reading {
  std::string screen;
  std::string text;
  double ratio = 0;
};

class Contrast : public GameTest {
 protected:
  // The contrast of the text inside the rectangle (edges included) against its ground.
  static double TextContrast(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::map<uint32_t, int32_t> counts;
    for (int32_t y = y1; y <= y2; ++y) {
      for (int32_t x = x1; x <= x2; ++x) ++counts[Pixel(x, y)];
    }
    uint32_t ground = 0;
    int32_t most = -1;
    for (const auto& [colour, count] : counts) {
      if (count > most) std::tie(ground, most) = std::tie(colour, count);
    }
    double best = 1;
    for (const auto& [colour, count] : counts) best = std::max(best, tavixgui::ContrastRatio(colour, ground));
    return best;
  }
  void Measure(const std::string& screen, const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    readings_.push_back({screen, text, TextContrast(x1, y1, x2, y2)});
  }
  // An object's caption or text, inside its rectangle by `inset` pixels.
  void MeasureObject(const std::string& screen, const std::string& name, int32_t inset) {
    Measure(screen, name, tavixgui::GetObjectMetric(name, "X1") + inset, tavixgui::GetObjectMetric(name, "Y1") + inset,
            tavixgui::GetObjectMetric(name, "X2") - inset, tavixgui::GetObjectMetric(name, "Y2") - inset);
  }
  // The caption on the title bar of a window drawn from (x, y).
  void MeasureCaption(const std::string& screen, const std::string& caption, int32_t x, int32_t y) {
    Measure(screen, "title: " + caption, x + 8, y + 2, x + 20 + tavixunit::TextWidth(caption), y + 18);
  }
  // One text line of the Hall of Fame list, across the window's inside.
  void MeasureListLine(const std::string& screen, const std::string& text, int32_t y) {
    Measure(screen, text, 206, y, 794, y + tavixunit::TextHeight("A") - 1);
  }

  void MeasureEverything(const std::string& skin) {
    velmora_test::WriteWholeFile("enviroment.nfo", "skin(" + skin + ")\n");
    Start();
    ASSERT_EQ(tavixgui::EnvironmentSkin(), skin);
    const std::string in = " (" + skin + ")";

    // The board screen: the window's caption and the button row.
    MeasureCaption("board" + in, MainWindowCaption(), 0, 0);
    for (const Action& action : Actions()) {
      if (action.caption != nullptr) MeasureObject("board" + in, action.name, 4);
    }
    // The deal line above the board's right end.
    {
      const std::string deal = DealText();
      const int32_t right = kBoardX + kColumns * kTileWidth;
      const int32_t top = kBoardY - tavixunit::TextHeight(deal) - 2;
      Measure("board" + in, "deal line", right - tavixunit::TextWidth(deal) - 2, top, right, kBoardY - 3);
    }

    // The pause panel, measured while it waits for a key.
    Script({[&] { ts::PushKey('P'); },
            [&] {
              tavixunit::SelectFont("arial", "greek", 45, 0, 0, 0);
              const int32_t height = tavixunit::TextHeight(kPausedText);
              tavixunit::SelectFont("arial", "greek", 15, 0, 0, 0);
              Measure("pause" + in, kPausedText, kBoardX + 100, kPausedTextY, kBoardX + kColumns * kTileWidth - 100,
                      kPausedTextY + height - 1);
              ts::PushKey(tavixunit::kVkSpace);
            }});
    Turns();

    // The entry dialog, measured while it waits for the player, then left with Ok.
    for (int32_t slot = 1; slot <= 3; ++slot) halloffame::InsertEntry("p" + std::to_string(slot), "words", slot * 1000);
    Script({[&] {
              MeasureCaption("entry dialog" + in, "Hall of Fame..", 200, 300);
              for (const char* name : {"about", "about1", "namecom", "wisdomcom", "ok", "exit"}) {
                MeasureObject("entry dialog" + in, name, 1);
              }
              for (const char* name : {"name", "wisdom"}) {
                MeasureObject("entry dialog" + in, name, tavixgui::TextboxSize() + 2);
              }
              ts::PushMotion(tavixgui::GetObjectMetric("ok", "X1") + 5, tavixgui::GetObjectMetric("ok", "Y1") + 5);
            },
            [] { ts::PushButton(1, true); }, [] { ts::PushButton(1, false); }});
    halloffame::HallOfFameEntry("", "", 2500);
    ASSERT_EQ(halloffame::EntryCount(), 4);

    // The list, measured while it waits for a key.
    BuildScreen();
    Script({[&] {
      const int32_t step = tavixunit::TextHeight("A") + 1;
      MeasureCaption("Hall of Fame list" + in, "Hall of Fame..", 200, 80);
      MeasureListLine("Hall of Fame list" + in, "headings", 110);
      for (int32_t line = 0; line < 4; ++line)
        MeasureListLine("Hall of Fame list" + in, "entry " + std::to_string(line + 1), 110 + (line + 2) * step);
      MeasureListLine("Hall of Fame list" + in, "(any key to continue)", 110 + 7 * step);
      ts::PushKey(tavixunit::kVkSpace);
    }});
    halloffame::ShowHallOfFame();

    // The instructions picture with its line at the bottom, measured while it waits for a key.
    BuildScreen();
    Script(ClickActions(tavixgui::GetObjectMetric("instructions", "X1") + 10,
                        tavixgui::GetObjectMetric("instructions", "Y1") + 10));
    Script({[&] {
      const int32_t width = tavixunit::TextWidth("(Any key to continue)");
      const int32_t y = tavixunit::WindowHeight() - 60;
      Measure("instructions" + in, "(Any key to continue)", 500 - width / 2 - 2, y, 500 + width / 2 + 2,
              y + tavixunit::TextHeight("A") - 1);
      ts::PushKey(tavixunit::kVkSpace);
    }});
    Turns();

    // The Statistics window of daily games, which has every line: each figure, caption and button.
    for (const int32_t time : {61'000, 95'500, 72'250}) {
      AddGame(GameRecord(), GameMode::kDaily, {20261218, 20261218, time, GameResult::kWon});
    }
    BuildStatisticsWindow(GameMode::kDaily);
    MeasureCaption("statistics" + in, "Statistics", 130, 60);
    for (int32_t slot = 1; slot <= tavixgui::ObjectCount(); ++slot) {
      const tavixgui::ObjectRecord& object = tavixgui::ObjectSlot(slot);
      if (!object.name.starts_with("statistics_") || object.name == kStatisticsWindow) continue;
      MeasureObject("statistics" + in, object.name, tavixunit::EqualsIgnoreCase(object.type, "comment") ? 0 : 4);
    }
  }

  void Check() {
    ASSERT_FALSE(readings_.empty());
    for (const Reading& r : readings_) {
      std::printf("contrast %-28s %-26s %5.1f : 1\n", r.screen.c_str(), r.text.c_str(), r.ratio);
      EXPECT_GE(r.ratio, tavixgui::kReadableContrast) << r.screen << ": " << r.text;
    }
  }

  std::vector<Reading> readings_;
};

TEST_F(Contrast, EveryTextReadsInTheLightSkin) {
  MeasureEverything("skin1");
  Check();
}

TEST_F(Contrast, EveryTextReadsInTheDarkSkin) {
  MeasureEverything("skin2");
  Check();
}

// The captions' colour asked for at run time is kept where it reads; where it does not, the skin's
// own comment colour (as its file gives it) takes its place, and black or white should even that not read.
TEST_F(Contrast, CommentColourKeptWhereItReadsElseTheSkinsOwnElseBlackOrWhite) {
  using tavixunit::MakeColour;
  const auto line = [](const char* key, uint32_t c) {
    return std::string(key) + "(" + std::to_string(tavixunit::RedOf(c)) + "," + std::to_string(tavixunit::GreenOf(c)) +
           "," + std::to_string(tavixunit::BlueOf(c)) + ")\n";
  };
  const struct {
    uint32_t background, file_colour, asked, expected;
  } cases[] = {
      {MakeColour(232, 224, 202), MakeColour(40, 34, 28), MakeColour(0, 0, 0), MakeColour(0, 0, 0)},
      {MakeColour(46, 50, 60), MakeColour(226, 220, 205), MakeColour(0, 0, 0), MakeColour(226, 220, 205)},
      {MakeColour(46, 50, 60), MakeColour(50, 50, 60), MakeColour(0, 0, 0), MakeColour(255, 255, 255)},
      {MakeColour(200, 200, 200), MakeColour(190, 190, 190), MakeColour(230, 230, 230), MakeColour(0, 0, 0)},
  };
  for (const auto& c : cases) {
    velmora_test::WriteWholeFile("colours.dat",
                                 line("Window_Background", c.background) + line("Comments", c.file_colour));
    tavixgui::ReadColours();
    ASSERT_EQ(tavixgui::SkinFileColour(tavixgui::kColourComments), c.file_colour);
    tavixgui::SetCaptionColour(c.asked, "comment");
    tavixgui::KeepCommentsReadable();
    EXPECT_EQ(tavixgui::SkinColour(tavixgui::kColourComments), c.expected) << std::hex << c.file_colour;
  }
  EXPECT_NEAR(tavixgui::ContrastRatio(MakeColour(0, 0, 0), MakeColour(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(tavixgui::ContrastRatio(MakeColour(0, 0, 0), MakeColour(46, 50, 60)), 1.6, 0.05);
}

}  // namespace
}  // namespace velmora::testing
