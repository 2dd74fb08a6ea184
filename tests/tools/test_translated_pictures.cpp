// The instructions picture in the game's languages: one per language whose catalogue the build
// made, its words from that catalogue, wrapped or drawn smaller to stay in their places, and the
// English picture as its lines were set by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "game_folder_fixture.h"
#include "gamedata/font.h"
#include "gamedata/translation.h"

namespace gd = gamedata;
namespace fs = std::filesystem;
using gd::testing::GameFileBytes;

namespace {

// A catalogue file as msgfmt writes it, without the hash table (gettext then searches the sorted
// originals); the header names UTF-8.
gd::Bytes Catalogue(std::map<std::string, std::string> texts) {
  texts[""] = "Content-Type: text/plain; charset=UTF-8\n";  // std::map keeps byte order, as gettext searches
  // Counted after the header entry went in, because that entry takes a row in both tables too.
  const uint32_t count = static_cast<uint32_t>(texts.size());
  // The file starts with seven words of 4 bytes, hence 28, and each table row is a length and an
  // offset, 8 bytes. Two texts and the header give count 3: originals at 28, translations at 52,
  // strings at 76.
  const uint32_t originals = 28, translations = originals + 8 * count, pool_at = translations + 8 * count;
  gd::Bytes file;
  // Lowest byte first, whatever the machine's own byte order.
  const auto word = [&](uint32_t value) {
    for (int32_t k = 0; k < 4; ++k) file.push_back(static_cast<uint8_t>(value >> (8 * k)));
  };
  for (uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, pool_at}) word(value);
  std::string pool;
  // The stored length leaves out the zero byte that ends each string. The pool keeps growing over
  // both calls, so the translations' offsets carry on after the last original.
  const auto table = [&](bool translated) {
    for (const auto& [original, translation] : texts) {
      const std::string& text = translated ? translation : original;
      word(static_cast<uint32_t>(text.size()));
      word(pool_at + static_cast<uint32_t>(pool.size()));
      pool += text;
      pool += '\0';
    }
  };
  // The originals' table must be written first, since the header already promised this order.
  table(false);
  table(true);
  // The strings follow both tables, which puts the pool's first byte at pool_at, the base of every
  // offset above.
  file.insert(file.end(), pool.begin(), pool.end());
  return file;
}

// A fresh folder for each set of catalogues: gettext keeps a catalogue it read for the whole run.
class TranslatedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter tells the tests of one process apart, and the process id tells processes apart.
    static int32_t made = 0;
    folder_ =
        fs::temp_directory_path() / ("velmora_translated_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Locale() const { return (folder_ / "locale").string(); }
  void WriteCatalogue(const std::string& language, const std::map<std::string, std::string>& texts) const {
    gd::WriteFile(gd::CataloguePath(Locale(), language), Catalogue(texts));
  }
  fs::path folder_;
};

TEST(WrapText, SetsTheEnglishRuleAsItWasSetByHandAndKeepsEveryLineInItsWidth) {
  const std::string rule =
      "Click two tiles that show the same sign. They leave the board when a line of at most three straight "
      "segments (at most two turns) joins them through empty cells.";
  EXPECT_EQ(gd::WrapText(gd::Typeface::kSans, 17, rule, 416),
            (std::vector<std::string>{"Click two tiles that show the same sign. They leave the",
                                      "board when a line of at most three straight segments",
                                      "(at most two turns) joins them through empty cells."}));
  // At narrower widths the exact breaks are left open. What must hold is that each line fits and
  // that the lines, joined by single spaces, give the paragraph back with no word lost or moved.
  for (int32_t width : {90, 150, 300}) {
    std::string joined;
    for (const std::string& line : gd::WrapText(gd::Typeface::kSans, 17, rule, width)) {
      EXPECT_LE(gd::TextWidth(gd::Typeface::kSans, 17, line), width) << line;
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, rule) << width;
  }
  // A word wider than the width stands alone rather than being cut.
  EXPECT_EQ(gd::WrapText(gd::Typeface::kSans, 17, "a Nachbarschaftsbeziehung b", 40),
            (std::vector<std::string>{"a", "Nachbarschaftsbeziehung", "b"}));
}

TEST_F(TranslatedPictures, OneForEachLanguageWithACatalogueInItsWords) {
  // Two translated texts are enough to change the picture; texts the catalogue lacks stay English.
  WriteCatalogue("de", {{"How to play Velmora", "So spielt man Velmora"}, {"Straight", "Gerade"}});
  WriteCatalogue("es", {{"a text the picture does not show", "un texto"}});
  const std::vector<gd::GameFile> files = gd::MakeTranslatedPictures(Locale());
  // Stops the test here on a wrong count, because the lines below index both files.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, "instructions-de.jpg");
  EXPECT_EQ(files[1].path, "instructions-es.jpg");
  EXPECT_FALSE(files[0].bytes == GameFileBytes("instructions.jpg")) << "German words";
  EXPECT_EQ(gd::JpegSizeAsTheGameReadsIt(files[0].bytes), std::make_pair(999, 759));
  // Without the picture's texts the catalogue leaves every word, and so every pixel, English.
  EXPECT_TRUE(files[1].bytes == GameFileBytes("instructions.jpg"));
  // Making the pictures switches the language, so it must be back at English afterwards.
  EXPECT_EQ(gd::CurrentLanguage(), "en");
  // A locale folder that does not exist means no languages, not an error.
  EXPECT_TRUE(gd::MakeTranslatedPictures((folder_ / "nowhere").string()).empty());
}

TEST_F(TranslatedPictures, LongWordsAreDrawnSmallerAndWordsWithNoRoomStopTheGenerator) {
  // A label, the title and a paragraph, each longer than its English text. Their fitting shows in
  // the call returning one picture instead of throwing.
  WriteCatalogue("fr", {{"Straight", "Tout droit, sans virage"},
                        {"How to play Velmora", "Comment jouer à Velmora, le jeu des paires de tuiles"},
                        {"The clock starts with every new deal and runs until the board is clear. The 31 best times "
                         "enter the Hall of Fame, with your name and a motto. A loaded game starts with three "
                         "minutes already on the clock.",
                         "L'horloge démarre à chaque nouvelle donne et tourne jusqu'à ce que le plateau soit vide, "
                         "sans jamais s'arrêter. Les 31 meilleurs temps entrent au tableau d'honneur, avec votre nom "
                         "et une devise de votre choix. Une partie chargée commence avec trois minutes déjà "
                         "comptées à l'horloge."}});
  EXPECT_EQ(gd::MakeTranslatedPictures(Locale()).size(), 1u);

  // Twelve copies of a 37 character sentence make 444 characters, too many for the place of a
  // short label at the sizes the generator will go down to.
  std::string sentence;
  for (int32_t k = 0; k < 12; ++k) sentence += "Ein Satz, der auf keine Zeile passt. ";
  // The French catalogue is still in the folder, so one language without room stops the whole call
  // even though another would succeed.
  WriteCatalogue("de", {{"Two turns", sentence}});
  try {
    gd::MakeTranslatedPictures(Locale());
    // Reached only when nothing was thrown; without it a silent success would pass the test.
    ADD_FAILURE() << "a text with no room was drawn";
  } catch (const std::runtime_error& e) {
    // The message has to carry both the text and the quoted language, enough to find the entry in
    // its catalogue.
    EXPECT_NE(std::string(e.what()).find("Ein Satz, der auf keine Zeile passt."), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"de\""), std::string::npos) << e.what();
  }
  // The language must also be put back when an exception leaves the generator halfway through a
  // picture.
  EXPECT_EQ(gd::CurrentLanguage(), "en") << "the other pictures stay English";
}

TEST_F(TranslatedPictures, GameFolderGetsThemAndLosesOnesWithoutACatalogue) {
  WriteCatalogue("de", {{"How to play Velmora", "So spielt man Velmora"}});
  // Plants a picture for a language that has no catalogue, which writing the game folder is
  // expected to remove.
  gd::WriteFile((folder_ / "instructions-el.jpg").string(), GameFileBytes("instructions.jpg"));
  // Only the game folder is passed: the catalogues are found because Locale() lies inside it.
  EXPECT_TRUE(gd::WriteGameFolder(folder_.string()).empty());
  EXPECT_TRUE(fs::is_regular_file(folder_ / "instructions-de.jpg"));
  EXPECT_FALSE(fs::exists(folder_ / "instructions-el.jpg")) << "a Greek picture from a catalogue now gone";
  // Drawing the German picture must leave the English one byte for byte as it was.
  EXPECT_TRUE(gd::ReadFile((folder_ / "instructions.jpg").string()) == GameFileBytes("instructions.jpg"));
}

}  // namespace
