// Tile sets: the check's verdict on small generated sets, the game's own two sets held to their
// bars, the sets offered and the names refused, the choice kept in settings.nfo, the change from the
// Settings window with the board and the clock untouched, the default set when a chosen one
// cannot be used, and what the window and the boxes tell of a set in the player's language.
#include <functional>

#include "game/settings/settings.h"
#include "game/settings/settings_window.h"
#include "game/settings/tile_choice.h"
#include "game/settings/tile_sets.h"
#include "game/text.h"
#include "game_fixture.h"
#include "picture/store.h"
#include "platform/language.h"
#include "platform/services.h"

namespace velmora::testing {
namespace {

namespace gd = gamedata;
using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

// Drawn at the first call and shared by all later ones, so a caller that needs other pixels takes
// a copy, as TwinSheet does.
const gd::Image& BoldSheet() {
  static const gd::Image sheet = gd::MakeBoldTileSheet();
  return sheet;
}

std::string Jpeg(const gd::Image& image) {
  const gd::Bytes bytes = gd::EncodeJpeg(image, 95);
  return {bytes.begin(), bytes.end()};
}

// Kinds count from 1 and run along the rows, so kind - 1 is split into column (remainder) and row
// (quotient). Kind 2 gives column 1, row 0; kind kSetColumns + 1 gives column 0, row 1. The order
// must match the one the check reads by, or its messages would name other kinds.
gd::Image Tile(const gd::Image& sheet, int32_t kind) {
  return gd::Crop(sheet, (kind - 1) % kSetColumns * kSetTileWidth, (kind - 1) / kSetColumns * kSetTileHeight,
                  kSetTileWidth, kSetTileHeight);
}

// The bold sheet with kind 1 drawn as kind 2.
gd::Image TwinSheet() {
  gd::Image sheet = BoldSheet();
  // Kind 1 lies at 0, 0, so the paste covers that tile alone, and 1 and 2 become the pair the
  // check has to name.
  gd::Paste(sheet, Tile(sheet, 2), 0, 0);
  return sheet;
}

void WriteSheet(const fs::path& folder, const std::string& bytes) {
  fs::create_directories(folder);
  WriteWholeFile(folder / kSetSheetFile, bytes);
}

// Writes the other form of a set, one picture per kind, the number padded to two digits: 7 becomes
// 07.jpg, 12 stays 12.jpg. Kinds start at 1, so a skipped_kind of 0 leaves none out.
void WriteTiles(const fs::path& folder, int32_t skipped_kind) {
  fs::create_directories(folder);
  for (int32_t kind = 1; kind <= kSetKinds; ++kind) {
    if (kind == skipped_kind) continue;
    WriteWholeFile(folder / ((kind < 10 ? "0" : "") + std::to_string(kind) + ".jpg"), Jpeg(Tile(BoldSheet(), kind)));
  }
}

class TileSets : public GameTest {};

TEST_F(TileSets, CheckGivesEachGeneratedSetItsVerdict) {
  const std::string good = Jpeg(BoldSheet());
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    SetVerdict verdict;
    const char* told;  // in the table
  };
  // The huge file is one byte over the limit and, being all 0xFF, no picture either, yet its size
  // is what is told. Half of a good JPEG keeps the opening bytes and counts as damaged, while a
  // line of text counts as no JPEG at all.
  const Case cases[] = {
      {"a good sheet", [&](const fs::path& f) { WriteSheet(f, good); }, SetVerdict::kGood, "Verdict: good"},
      {"45 good tiles", [](const fs::path& f) { WriteTiles(f, 0); }, SetVerdict::kGood, "Verdict: good"},
      {"two tiles alike", [](const fs::path& f) { WriteSheet(f, Jpeg(TwinSheet())); }, SetVerdict::kTooAlike,
       "Verdict: too alike: kinds 1 and 2"},
      {"a sheet of the wrong size",
       [](const fs::path& f) { WriteSheet(f, Jpeg(gd::Crop(BoldSheet(), 0, 0, 600, 465))); }, SetVerdict::kNotASet,
       "sheet.jpg is 600 x 465 pixels, not 666 x 465"},
      {"a truncated sheet", [&](const fs::path& f) { WriteSheet(f, good.substr(0, good.size() / 2)); },
       SetVerdict::kNotASet, "sheet.jpg is truncated or damaged"},
      {"a huge file", [](const fs::path& f) { WriteSheet(f, std::string(kLargestSheetFile + 1, '\xFF')); },
       SetVerdict::kNotASet, "sheet.jpg is larger than 4096 KiB"},
      {"no picture", [](const fs::path& f) { WriteSheet(f, "tiles(ancient)\n"); }, SetVerdict::kNotASet,
       "sheet.jpg is no JPEG picture"},
      {"a sheet that cannot be read",
       [](const fs::path& f) {
         fs::create_directories(f);
         // The sheet has to be present and fail on reading; without it the folder would count as
         // empty and give that case's message.
         velmora_test::MakeFailingFile(f / kSetSheetFile);
       },
       SetVerdict::kNotASet, "sheet.jpg cannot be read"},
      {"a tile missing", [](const fs::path& f) { WriteTiles(f, 7); }, SetVerdict::kNotASet, "07.jpg is missing"},
      {"an empty folder", [](const fs::path& f) { fs::create_directories(f); }, SetVerdict::kNotASet,
       "holds neither sheet.jpg nor the pictures 01.jpg to 45.jpg"},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Folders are numbered in table order. The check after the loop expects sets/set1/sheet.jpg to
    // be good, so the good sheet has to stay the first case.
    const fs::path folder = fs::path("sets") / ("set" + std::to_string(++n));
    c.make(folder);
    const SetCheck check = CheckTileSet(folder.string());
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_NE(SetCheckTable(folder.string(), check).find(c.told), std::string::npos)
        << SetCheckTable(folder.string(), check);
    EXPECT_EQ(SetCheckNote(check).empty(), c.verdict == SetVerdict::kGood) << SetCheckNote(check);
    // The verdict's numeric value is the exit code, so renumbering SetVerdict changes what a
    // script calling the command sees.
    EXPECT_EQ(RunCheckTiles(folder.string()), static_cast<int32_t>(c.verdict)) << "the exit code";
  }
  // A sheet named itself is checked as the folder holding it.
  EXPECT_EQ(CheckTileSet("sets/set1/sheet.jpg").verdict, SetVerdict::kGood);
}

TEST_F(TileSets, TheGamesOwnSetsAreToldApartAndTheBoldOneInHighContrast) {
  const SetCheck ancient = CheckTileSet((GeneratedFolder() / kDefaultTileSet).string());
  // A bad verdict ends the test here, because front() below must not be called on an empty list of
  // pairs.
  ASSERT_EQ(ancient.verdict, SetVerdict::kGood) << SetCheckNote(ancient);
  // Pairing all 45 kinds would give 45 * 44 / 2 = 990, so 861 pins that some pairs are left out of
  // the comparison.
  EXPECT_EQ(ancient.measure.pairs.size(), 861u);
  // One pair is compared. That covers the whole set as long as the measure lists the least
  // different pair first.
  EXPECT_GE(ancient.measure.pairs.front().difference, kTellApartAtAGlance);

  const SetCheck bold = CheckTileSet((GeneratedFolder() / kBoldTileSet).string());
  ASSERT_EQ(bold.verdict, SetVerdict::kGood) << SetCheckNote(bold);
  EXPECT_GE(bold.measure.pairs.front().difference, 12.0)
      << "kinds " << bold.measure.pairs.front().first << " and " << bold.measure.pairs.front().second;
  EXPECT_GE(bold.measure.lowest_contrast, kHighContrast) << "kind " << bold.measure.lowest_contrast_kind;
  // The ancient set's ochre letters are the reason a second set exists.
  EXPECT_LT(ancient.measure.lowest_contrast, kHighContrast);
}

TEST_F(TileSets, OffersOwnSetsThenThePlayersFoldersWithSafeNamesOnly) {
  // zeta is written before alpha, so the order expected below cannot come from the order of
  // creation. Of the six entries made here two are offered as the player's own: bold gives way to
  // the game's set, with.dot and (paren are refused names, and plain is no folder.
  WriteSheet("tilesets/zeta", Jpeg(BoldSheet()));
  WriteSheet("tilesets/alpha", Jpeg(TwinSheet()));
  WriteSheet("tilesets/bold", Jpeg(TwinSheet()));  // the game's own name: its own set wins
  WriteSheet("tilesets/with.dot", Jpeg(BoldSheet()));
  WriteSheet("tilesets/(paren", Jpeg(BoldSheet()));
  WriteWholeFile("tilesets/plain", "a file, not a folder");
  const std::vector<TileSetEntry> sets = FindTileSets();
  std::vector<std::string> names;
  for (const TileSetEntry& entry : sets) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ancient", "bold", "alpha", "zeta"}));
  ASSERT_EQ(sets.size(), 4u);
  // The folder tilesets/bold holds the twin sheet, so a good verdict here shows that the game's
  // own set was checked in its place.
  EXPECT_EQ(sets[1].check.verdict, SetVerdict::kGood);
  EXPECT_EQ(sets[2].check.verdict, SetVerdict::kTooAlike) << "offered, marked";
  EXPECT_EQ(sets[3].path, "tilesets/zeta");

  // A comma would split the drop-down's comma-separated list and a parenthesis the tiles(name)
  // line of the settings; separators and double dots could lead out of tilesets. A space is
  // refused at the front but accepted inside, as My set 2 shows.
  for (const char* refused : {"", "..", "../x", "a/b", "a\\b", "x.y", "a(b", "a,b", " lead", "tab\tin"})
    EXPECT_FALSE(IsTileSetName(refused)) << refused;
  EXPECT_EQ(TileSetPath("../../etc"), "");
  EXPECT_EQ(TileSetPath("My set 2"), "tilesets/My set 2");
}

TEST_F(TileSets, TheChoiceIsKeptInTheSettingsFile) {
  struct Case {
    const char* file;
    const char* tile_set;
    size_t messages;
  };
  // The third case follows the loading of zeta, so ancient there shows that a refused name gives
  // the default and not the choice held before. zeta itself passes by its name, although this test
  // makes no such folder: loading does not judge whether a set can be used.
  const Case cases[] = {
      {"sound(off)\n", "ancient", 0},  // a file of an older build
      {"tiles(zeta)\n", "zeta", 0},
      {"tiles(../../etc)\n", "ancient", 1},
      {"tiles(bold)\nsomething_later(3)\n", "bold", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteWholeFile(kSettingsFile, c.file);
    EXPECT_EQ(LoadSettings().size(), c.messages);
    EXPECT_EQ(Settings().tile_set, c.tile_set);
  }
  // Builds on the file of the last case, the one with something_later(3); another case at the end
  // of the table would take that line away and fail the check below.
  Settings().tile_set = "zeta";
  ASSERT_TRUE(SaveSettings());
  const std::string saved = ReadWholeFile(kSettingsFile);
  EXPECT_NE(saved.find("tiles(zeta)\n"), std::string::npos);
  EXPECT_NE(saved.find("something_later(3)\n"), std::string::npos) << "a later build's line stays";
  EXPECT_EQ(saved.find("tiles(bold)"), std::string::npos);
}

TEST_F(TileSets, OkPutsTheBoldSetOnWithTheBoardAndClockUntouched) {
  Start();
  SetBoard({{1, 1, 5}, {3, 2, 5}, {12, 7, 9}});
  const std::string board = Board();
  const int64_t start_time = StartTime();
  const int32_t pictures = qim::PictureCount();
  // Tells the two sets apart by one pixel of the kind 5 tile in cell 1, 1, which the bold set
  // draws dark in all three colours. The screen is read anew at each call.
  const auto ink = [] {
    const uint32_t pixel = Pixel(CellX(1) + kTileWidth / 2, CellY(1) + kTileHeight / 2);  // the diamond's middle
    return tavixunit::RedOf(pixel) < 60 && tavixunit::GreenOf(pixel) < 60 && tavixunit::BlueOf(pixel) < 60;
  };
  // Without this the same check at the end would prove nothing, as the pixel might have been dark
  // from the start.
  EXPECT_FALSE(ink());

  // The list is the game's two sets; the pointer stands above it, so Up takes the last line.
  Script({[] { ts::PushKey(tavixunit::kVkF1 + 2); }});
  Script({[] {
            // Positions are asked for inside the steps, since the window's objects do not exist
            // until the F3 of the first script has opened it.
            ts::PushMotion(tavixgui::GetObjectMetric(kTileSetChoice, "X1") + 10,
                           tavixgui::GetObjectMetric(kTileSetChoice, "Y1") + 5);
          },
          [] {
            ts::PushButton(1, true);
            ts::PushButton(1, false);
            // The last line is bold only while this test makes no tilesets folder; a player's set
            // would be listed after it.
            ts::PushKey(tavixunit::kVkUp);
            ts::PushKey(tavixunit::kVkEnter);
          }});
  Script({[] {
            ts::PushMotion(
                (tavixgui::GetObjectMetric(kOkButton, "X1") + tavixgui::GetObjectMetric(kOkButton, "X2")) / 2,
                tavixgui::GetObjectMetric(kOkButton, "Y1") + 5);
          },
          [] { ts::PushButton(1, true); }, [] { ts::PushButton(1, false); }});
  Turns();

  EXPECT_EQ(TileSetInUse(), kBoldTileSet);
  EXPECT_EQ(Settings().tile_set, kBoldTileSet);
  EXPECT_NE(ReadWholeFile(kSettingsFile).find("tiles(bold)\n"), std::string::npos);
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(StartTime(), start_time);
  EXPECT_TRUE(ink()) << "the board shows the bold set's diamond";
  EXPECT_EQ(qim::PictureCount(), pictures) << "the same records, not a second set of them";
  // The store's cells under the tile records hold the bold sheet.
  const TileSheet bold = ReadSheetFile(kBoldTileSet);
  ASSERT_TRUE(bold.Read());
  const int32_t x = qim::PictureProperty("tile(5,1", "X1"), y = qim::PictureProperty("tile(5,1", "Y1");
  for (const auto& [i, j] : {std::pair{10, 10}, {37, 46}, {60, 80}})
    EXPECT_EQ(qim::GetStorePixel(x + i, y + j), tavixunit::PixelToColour(SheetPixel(bold, 5, i, j)));
  EXPECT_TRUE(BoxesSinceStart().empty());
}

TEST_F(TileSets, ASetThatCannotBeUsedGivesOneMessageAndTheDefaultSet) {
  const std::string good = Jpeg(BoldSheet());
  struct Case {
    const char* what;
    std::function<void()> make;  // the set "mine"
    const char* file;            // named in the message
  };
  // For gone the step does nothing: the loop has already removed tilesets, and the message names
  // the folder because there is no sheet to name.
  const Case cases[] = {
      {"truncated", [&] { WriteSheet("tilesets/mine", good.substr(0, good.size() / 3)); }, "tilesets/mine/sheet.jpg"},
      {"huge", [] { WriteSheet("tilesets/mine", std::string(kLargestSheetFile * 2, '\xFF')); },
       "tilesets/mine/sheet.jpg"},
      {"wrong size", [] { WriteSheet("tilesets/mine", Jpeg(gd::Crop(BoldSheet(), 0, 0, 666, 400))); },
       "tilesets/mine/sheet.jpg"},
      {"unreadable",
       [] {
         fs::create_directories("tilesets/mine");
         velmora_test::MakeFailingFile("tilesets/mine/sheet.jpg");
       },
       "tilesets/mine/sheet.jpg"},
      {"gone", [] {}, "tilesets/mine"},
  };
  // The default set's look of a tile, from a start without a choice.
  Start();
  SetBoard({{1, 1, 5}});
  // Each case below sets the same board and must show this same colour, so the default set is
  // proved on the screen and not just by its name in the message.
  const uint32_t ancient_pixel = Pixel(CellX(1) + 30, CellY(1) + 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is a start of its own: the game's state is put back, the last case's folder
    // removed and the new one made before the settings are loaded, and StartGame then works from
    // those settings.
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    std::error_code error;
    fs::remove_all("tilesets", error);
    c.make();
    WriteWholeFile(kSettingsFile, "tiles(mine)\n");
    LoadSettings();
    // Boxes of earlier starts may still be in the list, so those from this index on are the ones
    // that belong to the case.
    const size_t before = ts::MessageBoxesShown().size();
    StartGame();
    // The start without a Hall of Fame file tells of that too: only the boxes about tiles count.
    std::vector<std::string> told;
    for (size_t k = before; k < ts::MessageBoxesShown().size(); ++k)
      if (ts::MessageBoxesShown()[k].text.find("tile") != std::string::npos)
        told.push_back(ts::MessageBoxesShown()[k].text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.file), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("ancient tiles are used"), std::string::npos) << told[0];
    EXPECT_EQ(TileSetInUse(), kDefaultTileSet);
    SetBoard({{1, 1, 5}});
    EXPECT_EQ(Pixel(CellX(1) + 30, CellY(1) + 40), ancient_pixel);
    // The player's choice stays in the file, for when the set is mended.
    EXPECT_EQ(ReadWholeFile(kSettingsFile), "tiles(mine)\n");
  }
}

// In German the drop-down's marks, the note, the set's check note and the box about a set that
// cannot be used come from the catalogue with the names and numbers in place; --check-tiles and
// the code keep the English.
TEST_F(TileSets, TheWindowAndTheBoxesTellOfASetInThePlayersLanguage) {
  // Puts the catalogues into the current folder, which is the one given to ChooseLanguage below.
  fs::create_directory_symlink(VELMORA_LOCALE_FOLDER, "locale");
  WriteSheet("tilesets/alpha", Jpeg(TwinSheet()));
  WriteSheet("tilesets/small", Jpeg(gd::Crop(BoldSheet(), 0, 0, 600, 465)));
  Start();
  ASSERT_EQ(ChooseLanguage("de", fs::current_path().string()), "de");
  // Umlauts are held in the program's own encoding, so such expectations are converted from UTF-8;
  // plain ASCII ones are compared as they stand.
  const auto german = [](const char* utf8) { return tavixunit::Utf8ToText(utf8); };

  const SetCheck small = CheckTileSet("tilesets/small");
  EXPECT_EQ(SetCheckNote(small), "not a set: tilesets/small/sheet.jpg is 600 x 465 pixels, not 666 x 465");
  EXPECT_EQ(SetCheckNote(small, Wording::kPlayers),
            "kein Steinsatz: tilesets/small/sheet.jpg hat 600 x 465 Pixel statt 666 x 465");
  EXPECT_NE(SetCheckTable("tilesets/small", small).find("sheet.jpg is 600 x 465 pixels, not 666 x 465"),
            std::string::npos);
  const SetCheck twin = CheckTileSet("tilesets/alpha");
  // rfind at position 0 tests how the text begins. What follows the parenthesis is left open, so
  // the test does not pin it.
  EXPECT_EQ(SetCheckNote(twin).rfind("too alike: kinds 1 and 2 (", 0), 0u);
  EXPECT_EQ(SetCheckNote(twin, Wording::kPlayers).rfind(german("zu ähnlich: Motive 1 und 2 ("), 0), 0u);

  BuildSettingsWindow(Settings(), {"skin1"}, "skin1");
  EXPECT_EQ(tavixgui::GetObjectProperty(kTileSetChoice, "EXTRA1"),
            german("ancient,bold,alpha - zu ähnlich,small - kein Steinsatz"));
  EXPECT_EQ(tavixgui::GetObjectValue(std::string(kTileSetChoice) + "_label"), "Steine:");
  EXPECT_EQ(tavixgui::GetObjectValue(kTileSetNote), "Alle Motive auf einen Blick unterscheidbar");

  const std::string good = Jpeg(BoldSheet());
  // Written after the drop-down was compared, because mine would otherwise be in its list.
  WriteSheet("tilesets/mine", good.substr(0, good.size() / 3));
  const size_t before = ts::MessageBoxesShown().size();
  SwitchTileSet("mine");
  ASSERT_EQ(ts::MessageBoxesShown().size(), before + 1);
  EXPECT_EQ(ts::MessageBoxesShown().back().caption, " Steine");
  // The headless machine keeps a box's text as the screen shows it, in UTF-8.
  EXPECT_EQ(ts::MessageBoxesShown().back().text,
            "Der Steinsatz mine kann nicht verwendet werden: tilesets/mine/sheet.jpg ist abgeschnitten oder "
            "beschädigt. Stattdessen werden die Steine ancient verwendet.");
  EXPECT_EQ(TileSetInUse(), kDefaultTileSet);
}

}  // namespace
}  // namespace velmora::testing
