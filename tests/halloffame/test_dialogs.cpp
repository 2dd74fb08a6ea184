// The Hall of Fame's entry dialog and list on the real generated skin, driven by scripted input
// on the virtual clock: what is stored, what the file holds, and the lines the list draws, in
// English and in another language.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/text.h"
#include "gui/environment/environment.h"
#include "gui/environment/game_folder.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/objects.h"
#include "gui/text/gui_text.h"
#include "halloffame/dialogs.h"
#include "halloffame/halloffame.h"
#include "halloffame/state.h"
#include "picture/state.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/types.h"
#include "platform/window.h"
#include "support/input_script.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace halloffame {
namespace {

namespace ts = tavixunit::testing;
using velmora_test::Action;

constexpr int32_t kListTop = 110;
constexpr int32_t kListStop = 560;
constexpr char kRule[] = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
constexpr char kHeader[] = "Rank   -   Name   -   Words of Wisdom   -  Time   ";
constexpr char kAnyKey[] = "(any key to continue)";
// The list's columns: the rank and the time end at their right edges, name and motto start at their left.
constexpr int32_t kRankRight = 250;
constexpr int32_t kNameLeft = 264;
constexpr int32_t kMottoLeft = 440;
constexpr int32_t kTimeRight = 784;

// A fresh machine in a folder of its own with the generated Resources folder, the GUI started in
// the default skin and the game's font, as the game has them when a dialog opens.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kHallOfFame>();
    folder_.emplace("velmora-fame-dialogs");
    std::filesystem::create_directory_symlink(velmora_test::GeneratedGameFolder::Resources(), "Resources");
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
    tavixunit::SelectFont("arial", "greek", 15, 0, 0, 0);
    ASSERT_EQ(tavixgui::StartGui(""), "skin1");
    tavixunit::SelectFont("arial", "greek", 15, 0, 0, 0);
    ASSERT_TRUE(ts::MessageBoxesShown().empty());
  }
  void TearDown() override {
    script_.Stop();
    folder_.reset();
  }

  // Runs the actions one per wait of the program (see InputScript).
  void Script(std::vector<Action> actions) { script_.Run(std::move(actions)); }
  bool ScriptDone() const { return script_.Done(); }

  // The pointer moves onto the middle of an object of the running dialog.
  static Action MoveOnto(const std::string& name) {
    return [name] {
      const int32_t x = (tavixgui::GetObjectMetric(name, "X1") + tavixgui::GetObjectMetric(name, "X2")) / 2;
      const int32_t y = (tavixgui::GetObjectMetric(name, "Y1") + tavixgui::GetObjectMetric(name, "Y2")) / 2;
      ts::PushMotion(x, y);
    };
  }
  static Action Click() {
    return [] {
      ts::PushButton(1, true);
      ts::PushButton(1, false);
    };
  }
  // A click into the box under the pointer, then key presses (the editor reads presses) and Enter.
  static Action EditHere(std::vector<int32_t> keys) {
    return [keys] {
      ts::PushButton(1, true);
      ts::PushButton(1, false);
      for (int32_t key : keys) ts::PushKeyDown(key);
      ts::PushKeyDown(tavixunit::kVkEnter);
    };
  }
  static std::vector<Action> Press(const std::string& name) { return {MoveOnto(name), Click()}; }
  // Empties the box, types the letters (key names) and leaves it with Enter.
  static std::vector<Action> Retype(const std::string& box, size_t erase, const std::string& letters) {
    std::vector<int32_t> keys(erase, tavixunit::kVkBackspace);
    for (char c : letters) keys.push_back(c == ',' ? tavixunit::kVkComma : std::toupper(static_cast<unsigned char>(c)));
    return {MoveOnto(box), EditHere(keys)};
  }
  static std::vector<Action> Then(std::vector<Action> first, const std::vector<Action>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }

  static void Fill(const std::vector<std::pair<int32_t, int32_t>>& slots_and_times) {
    std::string file = "last\r\nwords\r\n";
    for (const auto& [slot, time] : slots_and_times) {
      file += "data(" + std::to_string(slot) + ",p" + std::to_string(slot) + ",m," + std::to_string(time) + ",0,0)\r\n";
    }
    velmora_test::WriteWholeFile(kHallOfFameFile, file);
    LoadHallOfFame();
  }
  static std::string ReadFile() { return velmora_test::ReadWholeFile(kHallOfFameFile); }

  // The list on the virtual clock: a key comes once it waits.
  void ShowListAndAnswer() {
    Script({[] { ts::PushKey(tavixunit::kVkSpace); }});
    ShowHallOfFame();
    EXPECT_TRUE(ScriptDone());
  }
  // The lines the list is expected to draw: each centred, one text height + 1 below the last,
  // from y 110, the entries stopping once the cursor passed y 560.
  static std::vector<std::string> ExpectedLines(const std::vector<std::string>& entries) {
    std::vector<std::string> lines = {kHeader, kRule};
    const int32_t step = tavixunit::TextHeight("A") + 1;
    int32_t y = kListTop + 2 * step;
    for (const std::string& entry : entries) {
      if (y > kListStop) break;
      lines.push_back(entry);
      y += step;
    }
    lines.push_back(kRule);
    lines.push_back(kAnyKey);
    return lines;
  }
  // The list is a window of the skin: each line's columns show as ink (anything but the window
  // background) whose extent matches the expected text's width, the rank and the time ending at
  // their columns' right edges, name and motto starting at their left edges. A rule is a line in
  // the skin's border colour; "(any key to continue)" is centred in the window; the rows below the
  // last line are plain background. The heading and the last line are drawn as given.
  static void ExpectListedLines(const std::vector<std::string>& lines,
                                const std::vector<std::string>& heading = {"Rank", "Name", "Words of Wisdom", "Time"},
                                const std::string& any_key = kAnyKey) {
    const uint32_t background = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
    const int32_t step = tavixunit::TextHeight("A") + 1;
    const auto ink_extent = [&](int32_t y, int32_t from, int32_t to) {
      std::pair<int32_t, int32_t> extent{-1, -1};
      for (int32_t x = from; x <= to; ++x) {
        for (int32_t row = y; row < y + step - 1; ++row) {
          if (Pixel(x, row) == background) continue;
          if (extent.first < 0) extent.first = x;
          extent.second = x;
        }
      }
      return extent;
    };
    // Ink from `left` (or ending at `right`) as wide as the text, within a pixel or two of slack
    // for the glyphs' side bearings.
    const auto expect_column = [&](int32_t y, const std::string& text, int32_t from, int32_t to, bool right_aligned) {
      const auto [first, last] = ink_extent(y, from, to);
      if (text.empty()) {
        EXPECT_EQ(first, -1) << "nothing in " << from << ".." << to << " at y " << y;
        return;
      }
      const int32_t width = tavixunit::TextWidth(text);
      const int32_t left = right_aligned ? to + 1 - width : from;
      EXPECT_NEAR(first, left, 2) << text;
      EXPECT_NEAR(last, left + width - 1, 2) << text;
    };
    int32_t y = kListTop;
    for (const std::string& line : lines) {
      if (line == kRule) {
        EXPECT_EQ(Pixel(300, y + step / 2), tavixgui::SkinColour(tavixgui::kColourWindowBorder)) << y;
      } else if (line == kAnyKey) {
        expect_column(y, any_key, 500 - tavixunit::TextWidth(any_key) / 2, 500 + tavixunit::TextWidth(any_key), false);
      } else {
        const std::vector<std::string> columns = line == kHeader ? heading : Columns(line);
        ASSERT_EQ(columns.size(), 4u) << line;
        expect_column(y, columns[0], 206, kRankRight, true);
        expect_column(y, columns[1], kNameLeft, kMottoLeft - 6, false);
        expect_column(y, columns[2], kMottoLeft, kTimeRight - 86, false);
        expect_column(y, columns[3], kTimeRight - 80, kTimeRight, true);
      }
      y += step;
    }
    const auto [first, last] = ink_extent(y, 206, 794);
    EXPECT_EQ(first, -1) << "below the list, at x " << first << ".." << last;
  }
  // "1 - p1 - m - 1.0": the four columns of an entry line.
  static std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    size_t start = 0;
    for (size_t at; (at = line.find(" - ", start)) != std::string::npos; start = at + 3) {
      columns.push_back(line.substr(start, at - start));
    }
    columns.push_back(line.substr(start));
    return columns;
  }
  static uint32_t Pixel(int32_t x, int32_t y) { return tavixunit::PixelToColour(ts::SurfacePixel(x, y)); }
  static std::string EntryLine(int32_t slot) {
    const Entry& e = SlotEntry(slot);
    return std::to_string(slot) + " - " + e.name + " - " + e.motto + " - " + TimeText(e.time);
  }

 private:
  std::optional<velmora_test::ScratchFolder> folder_;
  velmora_test::InputScript script_;
};

// ---- Entry dialog ------------------------------------------------------------------------------

TEST_F(Dialogs, ExitStoresNothingAndKeepsTheLastNameAndMotto) {
  const struct {
    const char* what;
    std::vector<Action> script;
  } cases[] = {
      {"Exit", Press("exit")},
      {"the window's close control", Press("wnd_exit")},
      {"a name typed, then Exit", Then(Retype("name", 4, "bob"), Press("exit"))},
  };
  for (const auto& c : cases) {
    Fill({{1, 1000}, {2, 2000}});
    Script(c.script);
    EXPECT_EQ(HallOfFameEntry("", "", 1500), "") << c.what;
    EXPECT_TRUE(ScriptDone()) << c.what;
    EXPECT_EQ(EntryCount(), 2) << c.what;
    EXPECT_EQ(SlotEntry(2).name, "p2") << c.what;
    EXPECT_EQ(LastName(), "last") << c.what;
    EXPECT_EQ(LastMotto(), "words") << c.what;
    EXPECT_EQ(ReadFile().find("data(3"), std::string::npos) << c.what;
    EXPECT_EQ(tavixgui::FindObject("main_window"), -1) << c.what << ": drawn, then deleted";
  }
}

TEST_F(Dialogs, OkWithTheBoxesAsOfferedStoresUnderTheLastNameAndMotto) {
  Fill({});
  Script(Press("ok"));
  EXPECT_EQ(HallOfFameEntry("ann", "", 4321), "");
  EXPECT_EQ(SlotEntry(1).name, "ann");
  EXPECT_EQ(SlotEntry(1).motto, "words");
  EXPECT_EQ(SlotEntry(1).time, 4321);
  const std::string file = ReadFile();
  EXPECT_EQ(file.rfind("ann\r\nwords\r\ndata(1,ann,words,4321,", 0), 0u) << file;
}

TEST_F(Dialogs, OkWithAnEmptiedNameStoresAnEntryTheListShowsAndTheFileDoesNot) {
  Fill({{1, 1000}, {2, 2000}});
  Script(Then(Retype("name", 4, ""), Press("ok")));
  HallOfFameEntry("", "", 1500);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(EntryCount(), 3);
  EXPECT_EQ(SlotEntry(2).name, "");
  EXPECT_EQ(SlotEntry(2).time, 1500);
  EXPECT_EQ(LastName(), "");
  const std::string file = ReadFile();
  EXPECT_EQ(file.rfind("\r\nwords\r\ndata(1,p1,", 0), 0u) << file;
  EXPECT_EQ(file.find("data(2,"), std::string::npos) << file;
  EXPECT_NE(file.find("data(3,p2,m,2000,"), std::string::npos) << file;

  ShowListAndAnswer();
  ExpectListedLines(ExpectedLines({"1 - p1 - m - 1.0", "2 -  - words - 1.500", "3 - p2 - m - 2.0"}));
  EXPECT_EQ(tavixunit::BackgroundMode(), 1) << "transparent again";
}

TEST_F(Dialogs, RankShownIsTheSlotTheEntryTakes) {
  const struct {
    int32_t time;
    int32_t slot;
  } cases[] = {{500, 1}, {1500, 2}, {3000, 3}, {9000, 3}};
  for (const auto& c : cases) {
    Fill({{1, 1000}, {2, 2000}, {5, 5000}});  // slots 3 and 4 empty
    Script(Press("ok"));
    HallOfFameEntry("new", "", c.time);
    EXPECT_EQ(tavixgui::GetObjectValue("about1"),
              "You ranked " + std::to_string(c.slot) + " with a time of " + TimeText(c.time))
        << c.time;
    EXPECT_EQ(SlotEntry(c.slot).name, "new") << c.time;
    EXPECT_EQ(SlotEntry(c.slot).time, c.time) << c.time;
  }
}

TEST_F(Dialogs, TypedGreekNameIsStoredAndReadBack) {
  tavixunit::SetKeyboardLanguage("greek");
  Fill({});
  Script(Then(Retype("name", 4, "nikow"), Press("ok")));
  HallOfFameEntry("", "", 61000);
  const std::string nikos = "\xED\xE9\xEA\xEF\xF2";  // code page 1253
  EXPECT_EQ(SlotEntry(1).name, nikos);
  EXPECT_NE(ReadFile().find("data(1," + nikos + ",words,61000,"), std::string::npos);
  ResetHallOfFame();
  LoadHallOfFame();
  EXPECT_EQ(SlotEntry(1).name, nikos);
  EXPECT_EQ(LastName(), nikos);
}

// Commas are written escaped, three characters each: a name and motto made only of them, longer
// than the dialog takes, still give lines that read back whole, with the entry's time.
TEST_F(Dialogs, NameAndMottoAreLimitedSoEveryLineReadsBackWhole) {
  Fill({});
  const std::string commas(kNameLimit, ',');
  const std::string percents(kMottoLimit + 300, '%');
  Script(Then(Retype("name", 0, ",,,,,"), Press("ok")));  // typed past the limit
  HallOfFameEntry(commas, percents, 75000);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(SlotEntry(1).name, commas);
  EXPECT_EQ(SlotEntry(1).motto, std::string(kMottoLimit, '%'));

  const std::string file = ReadFile();
  for (size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 1024u) << "line at " << start;
  }
  ResetHallOfFame();
  LoadHallOfFame();
  EXPECT_EQ(SlotEntry(1).name, commas);
  EXPECT_EQ(SlotEntry(1).motto, std::string(kMottoLimit, '%'));
  EXPECT_EQ(SlotEntry(1).time, 75000);
  EXPECT_EQ(SlotEntry(1).check, CheckValue(commas, std::string(kMottoLimit, '%'), 75000));
  EXPECT_EQ(LastName(), commas);
}

// ---- List --------------------------------------------------------------------------------------

TEST_F(Dialogs, ListShowsEveryUsedSlotByItsNumber) {
  Fill({{1, 1000}, {2, 2000}, {5, 5000}});
  ShowListAndAnswer();
  ExpectListedLines(ExpectedLines({EntryLine(1), EntryLine(2), EntryLine(5)}));
  EXPECT_EQ(EntryLine(5), "5 - p5 - m - 5.0");
}

TEST_F(Dialogs, ListStopsBelowY560AndStillEndsWithItsLastTwoLines) {
  std::vector<std::pair<int32_t, int32_t>> slots;
  std::vector<std::string> entries;
  for (int32_t slot = 1; slot <= kSlots; ++slot) slots.emplace_back(slot, slot * 1000);
  Fill(slots);
  for (int32_t slot = 1; slot <= kSlots; ++slot) entries.push_back(EntryLine(slot));
  ASSERT_LT(ExpectedLines(entries).size(), entries.size() + 4) << "the font fits every entry";
  ShowListAndAnswer();
  ExpectListedLines(ExpectedLines(entries));
}

TEST_F(Dialogs, EmptyTableShowsOnlyTheMessageBox) {
  const uint32_t before = tavixunit::MakeColour(10, 20, 30);
  tavixunit::FillScreen(before);
  ShowHallOfFame();
  ASSERT_EQ(ts::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(ts::MessageBoxesShown()[0].caption, "Hall of Fame..");
  EXPECT_EQ(ts::MessageBoxesShown()[0].text, "There are no highscores yet !");
  EXPECT_EQ(ts::MessageBoxesShown()[0].icon, "I");
  EXPECT_EQ(Pixel(500, 300), before);
  EXPECT_EQ(Pixel(201, 101), before);
}

// ---- Language --------------------------------------------------------------------------------

// In German the Hall of Fame's own texts come from the catalogue: the boxes, the entry dialog's
// lines, the list's heading and last line. The names and words the players gave, and the
// defaults, go to the file byte for byte, whatever the language shows.
TEST_F(Dialogs, ShowsItsOwnTextsInTheLanguageChosenAndStoresTheNamesAsGiven) {
  tavixunit::BindTextDomain(velmora::kGameDomain, VELMORA_LOCALE_FOLDER);
  ASSERT_TRUE(tavixunit::SetLanguage("de"));
  ASSERT_TRUE(tavixunit::CatalogueInUse(velmora::kGameDomain));
  LoadHallOfFame();  // no file
  ShowHallOfFame();
  ASSERT_EQ(ts::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(ts::MessageBoxesShown()[0].text, "Neue Bestenliste wird angelegt ..");
  EXPECT_EQ(ts::MessageBoxesShown()[1].caption, "Ruhmeshalle..");
  EXPECT_EQ(ts::MessageBoxesShown()[1].text, "Es gibt noch keine Bestzeiten!");

  // A Greek name as the game stores it (code page 1253), and a motto that is also a caption.
  const std::string nikos = "\xED\xE9\xEA\xEF\xF2";
  const std::string stored = "data(1," + nikos + ",Words of Wisdom,1000,";
  velmora_test::WriteWholeFile(
      kHallOfFameFile, std::string(kDefaultLastName) + "\r\n" + kDefaultLastMotto + "\r\n" + stored + "0,0)\r\n");
  LoadHallOfFame();
  Script(Press("ok"));
  HallOfFameEntry("", "", 1500);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(tavixgui::GetObjectValue("about"), "Du hast es in die Ruhmeshalle geschafft");
  EXPECT_EQ(tavixgui::GetObjectValue("about1"), "Du bist auf Platz 2 mit einer Zeit von 1.500");
  EXPECT_EQ(tavixgui::GetObjectValue("namecom"), "Name:");
  EXPECT_EQ(tavixgui::GetObjectValue("wisdomcom"), "Weise Worte:");
  const std::string file = ReadFile();
  EXPECT_EQ(file.rfind(std::string(kDefaultLastName) + "\r\n" + kDefaultLastMotto + "\r\n" + stored, 0), 0u) << file;
  EXPECT_NE(file.find(std::string("\r\ndata(2,") + kDefaultLastName + "," + kDefaultLastMotto + ",1500,"),
            std::string::npos)
      << file;

  Script({[] { ts::PushKey(tavixunit::kVkSpace); }});
  ShowHallOfFame("T");
  EXPECT_TRUE(ScriptDone());
  ExpectListedLines(ExpectedLines({EntryLine(1), EntryLine(2)}), {"Rang", "Name", "Weise Worte", "Zeit"},
                    "(weiter mit einer beliebigen Taste; T)");
  EXPECT_EQ(EntryLine(1), "1 - " + nikos + " - Words of Wisdom - 1.0");
}

}  // namespace
}  // namespace halloffame
