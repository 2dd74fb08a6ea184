/*
 * Checks translation from catalogue file to displayed text: catalogues are built in memory,
 * written under a temporary folder, bound to a domain and read back through Translate in the code
 * page of the chosen language. Catalogue makes the bytes, Mo gives the path and Write stores them;
 * the tests then bind the folder and choose the language. Damaged files, the choice from
 * environment variables, language names and the filling of placeholders are covered too. The
 * chosen language is state shared between tests, so the fixture resets it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/language.h"
#include "platform/services.h"
#include "platform/testing.h"

namespace tu = tavixunit;
namespace fs = std::filesystem;

namespace {

// A catalogue as msgfmt writes one: the header, the texts sorted, no hash table.
std::string Catalogue(std::map<std::string, std::string> texts) {
  // The empty text holds the catalogue's header. As the smallest key of the map it comes first,
  // and the map's order gives the sorted table that a binary search needs.
  texts[""] = "Content-Type: text/plain; charset=UTF-8\n";
  const auto count = static_cast<uint32_t>(texts.size());
  std::string tables, strings;
  // Each table entry takes 8 bytes, a length and an offset. With one text and the header, count is
  // 2, so the tables start at 28 and 44 and the strings at 60.
  const uint32_t originals = 28, translations = originals + count * 8, data = translations + count * 8;
  std::string out(data, '\0');
  // The buffer's address is taken anew on each call, because appending strings to out may move it.
  auto put = [&out](uint32_t at, uint32_t value) { std::memcpy(out.data() + at, &value, 4); };
  put(0, 0x950412de);
  put(8, count);
  put(12, originals);
  put(16, translations);
  uint32_t k = 0;
  for (const auto& [id, text] : texts) {
    for (const auto& [table, value] : {std::pair{originals, id}, std::pair{translations, text}}) {
      // The length leaves out the closing NUL, and the offset is the size of out before the string
      // is appended. Changing that order would make entries point past their text.
      put(table + k * 8, static_cast<uint32_t>(value.size()));
      put(table + k * 8 + 4, static_cast<uint32_t>(out.size()));
      out += value + '\0';
    }
    ++k;
  }
  return out;
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    tu::testing::ResetHeadless();
    // The process id keeps test programs that run side by side out of each other's folders.
    folder_ = fs::temp_directory_path() / ("tu_language_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override {
    tu::ResetLanguage();
    fs::remove_all(folder_);
  }
  fs::path Mo(const std::string& language, const std::string& domain) {
    return folder_ / language / "LC_MESSAGES" / (domain + ".mo");
  }
  fs::path folder_;
};

TEST_F(Language, TranslationsComeInTheLanguagesCodePageAndEnglishIsTheTextItself) {
  Write(Mo("de", "game"), Catalogue({{"Hall of Fame", "Ruhmeshalle"}, {"Size", "Größe"}}));
  Write(Mo("el", "game"), Catalogue({{"Size", "Μέγεθος"}}));
  tu::BindTextDomain("game", folder_.string());

  EXPECT_STREQ(tu::Translate("game", "Size"), "Size");  // English at start
  // Territory and encoding are dropped: "de_AT.UTF-8" finds the folder "de".
  ASSERT_TRUE(tu::SetLanguage("de_AT.UTF-8"));
  EXPECT_EQ(tu::CurrentLanguage(), "de");
  EXPECT_EQ(tu::TextCodePage(), 1252);
  // The literal is split because a hex escape takes in all hex digits that follow, and the "e"
  // would become part of \xDF.
  EXPECT_STREQ(tu::Translate("game", "Size"),
               "Gr\xF6\xDF"
               "e");
  EXPECT_STREQ(tu::Translate("game", "Hall of Fame"), "Ruhmeshalle");
  EXPECT_STREQ(tu::Translate("game", "Not in the catalogue"), "Not in the catalogue");
  EXPECT_STREQ(tu::Translate("game", ""), "");  // never the catalogue's header
  EXPECT_EQ(tu::TextToUtf8("Gr\xF6\xDF"
                           "e"),
            "Größe");

  ASSERT_TRUE(tu::SetLanguage("el"));  // switched at once, with the code page
  EXPECT_EQ(tu::TextCodePage(), 1253);
  EXPECT_EQ(tu::TextToUtf8(tu::Translate("game", "Size")), "Μέγεθος");
  // A text lacking in Greek falls back to English, not to the German used just before.
  EXPECT_STREQ(tu::Translate("game", "Hall of Fame"), "Hall of Fame");

  EXPECT_FALSE(tu::SetLanguage("tlh"));  // not ours: English
  EXPECT_EQ(tu::CurrentLanguage(), "en");
  EXPECT_STREQ(tu::Translate("game", "Size"), "Size");
}

TEST_F(Language, AMissingOrDamagedCatalogueLeavesItsDomainInEnglishWithoutABox) {
  const std::string good = Catalogue({{"Size", "Taille"}});
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string past_end = good;
  // This is byte 40, the low byte of the offset on a little-endian machine. The sound file is 114
  // bytes long and its second text lies at 102; the change makes that 127.
  past_end[28 + 8 + 4] = '\x7f';  // the second text's offset far past the end
  std::string no_end = good.substr(0, good.size() - 1);
  std::string swapped_magic = good;
  swapped_magic[0] = '\x00';
  std::string hash_past = good;
  // Bytes 20 and 24 hold the hash table's size and offset: one entry at 240, beyond the 114 bytes.
  hash_past[20] = '\x01';
  hash_past[24] = '\xf0';
  const Case cases[] = {
      {"empty", ""},
      {"short", good.substr(0, 20)},
      {"text past the end", past_end},
      {"last NUL missing", no_end},
      {"not a catalogue", swapped_magic},
      {"hash table past the end", hash_past},
      {"missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    Write(Mo("fr", "library"), good);  // the other domain is sound and goes on in French
    // The name decides here, since "empty" and "missing" have the same bytes: one writes a file of
    // no length, the other no file.
    if (std::string(c.name) != "missing") Write(Mo("fr", "game"), c.bytes);
    tu::BindTextDomain("game", folder_.string());
    tu::BindTextDomain("library", folder_.string());
    tu::SetLanguage("fr");
    EXPECT_FALSE(tu::CatalogueInUse("game"));
    EXPECT_FALSE(tu::CheckCatalogue(Mo("fr", "game").string()).empty());
    EXPECT_STREQ(tu::Translate("game", "Size"), "Size");
    EXPECT_STREQ(tu::Translate("library", "Size"), "Taille");
  }
  EXPECT_TRUE(tu::testing::MessageBoxesShown().empty());
}

TEST_F(Language, TheDesktopChoosesByTheVariablesInGettextsOrder) {
  struct Case {
    const char* language;  // LANGUAGE
    const char* all;       // LC_ALL
    const char* messages;  // LC_MESSAGES
    const char* lang;      // LANG
    const char* chosen;
  };
  const Case cases[] = {
      {"", "", "", "", "en"},
      {"", "", "", "el_GR.UTF-8", "el"},
      {"", "", "fr_FR.UTF-8", "el_GR.UTF-8", "fr"},
      {"", "es_ES.UTF-8", "fr_FR.UTF-8", "el_GR.UTF-8", "es"},
      {"pt_BR:de:fr", "", "", "en_US.UTF-8", "de"},  // the first language of the list that we have
      {"de", "C", "", "", "en"},                     // gettext reads no LANGUAGE under C
      {"de", "", "", "C.UTF-8", "en"},
      {"", "", "", "pt_BR.UTF-8", "en"},  // not ours
      {"qps", "", "", "en_GB.UTF-8", "qps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "|" + c.all + "|" + c.messages + "|" + c.lang);
    // An empty value must count like an unset one: in the second row LC_ALL and LC_MESSAGES exist
    // but are empty, and LANG still decides.
    setenv("LANGUAGE", c.language, 1);
    setenv("LC_ALL", c.all, 1);
    setenv("LC_MESSAGES", c.messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(tu::DesktopLanguage(), c.chosen);
  }
  setenv("LANGUAGE", "", 1);
  // LC_MESSAGES and LANG keep the last row's values, but LC_ALL goes before both.
  setenv("LC_ALL", "C.UTF-8", 1);
}

TEST_F(Language, NamesShowInTheirOwnLettersWhenTheCodePageHoldsThem) {
  const tu::LanguageInfo* french = tu::FindLanguage("fr");
  const tu::LanguageInfo* greek = tu::FindLanguage("el");
  ASSERT_NE(french, nullptr);
  ASSERT_NE(greek, nullptr);
  EXPECT_EQ(tu::TextToUtf8(tu::LanguageName(*greek)), "Ελληνικά");  // 1253 holds Greek
  EXPECT_EQ(tu::LanguageName(*french), "French");                   // but not "ç"
  // Only the code page changes here, and the two names swap roles: 1252 has "ç" but no Greek
  // letters.
  tu::SetTextCodePage(1252);
  EXPECT_EQ(tu::TextToUtf8(tu::LanguageName(*french)), "Français");
  EXPECT_EQ(tu::LanguageName(*greek), "Greek");
}

TEST(FillIn, PutsEachValueInItsPlace) {
  EXPECT_EQ(tu::FillIn("{1} von {0}", {"3", "10"}), "10 von 3");
  // Two values fill only {0} and {1}. A number without a value, a name and an unclosed brace stay
  // in the text as they are.
  EXPECT_EQ(tu::FillIn("{0}{0} {2} {x} {", {"a", "b"}), "aa {2} {x} {");
  EXPECT_EQ(tu::FillIn("", {"a"}), "");
}

}  // namespace
