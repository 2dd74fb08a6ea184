// The Greek and English keyboard helpers. Greek texts are written in UTF-8 here and turned into
// code page 1253 bytes by G(), the way the program holds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/text/gui_text.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tavixgui {
namespace {

namespace ts = tavixunit::testing;

std::string G(const std::string& utf8) { return tavixunit::Utf8ToCp1253(utf8); }
std::string B(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    ResetGuiTextState();
    shown().clear();
  }
  static std::vector<std::string>& shown() {
    static std::vector<std::string> languages;
    return languages;
  }
  static void RecordLanguage(const std::string& language) { shown().push_back(language); }
};

struct TextCase {
  std::string in;
  std::string out;
};

void ExpectEach(const std::vector<TextCase>& cases, std::string (*operation)(const std::string&), const char* name) {
  for (const auto& c : cases) {
    EXPECT_EQ(operation(c.in), c.out) << name << " of bytes " << tavixunit::Cp1253ToUtf8(c.in);
  }
}

TEST_F(Keyboard, GreekUpperMapsEachByteOnItsOwn) {
  ExpectEach(
      {
          {G("αβγδεζηθικλμνξοπρστυφχψω"), G("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ")},
          {G("λογος"), G("ΛΟΓΟΣ")},      // the final sigma becomes the capital sigma
          {G("άέήίόύώ"), G("ΆΈΉΊΌΎΏ")},  // accents stay on the capitals
          {G("ϊϋΐΰ"), G("ϊϋΐΰ")},        // letters with dialytika stay (250, 251, 192, 224)
          {"abc xyz AZ 09 {}`~", "ABC XYZ AZ 09 {}`~"},
          {G("ΑΒΓ"), G("ΑΒΓ")},
          {B({0, 127, 210, 255, 128}), B({0, 127, 210, 255, 128})},  // undefined and control bytes stay
          {"", ""},
      },
      GreekUpper, "GreekUpper");
}

TEST_F(Keyboard, ShiftCharShiftsOneCharacterAndUpperCasesEverything) {
  ExpectEach(
      {
          {"1", "!"},
          {"2", "@"},
          {"9", "("},
          {"0", ")"},
          {"'", "\""},
          {",", "<"},
          {"-", "_"},
          {".", ">"},
          {"/", "?"},
          {";", ":"},
          {"=", "+"},
          {"[", "{"},
          {"\\", "|"},
          {"]", "}"},
          {"`", "~"},
          {"a", "A"},
          {":", ":"},
          {"A", "A"},
          {" ", " "},
          {"", ""},
          {"ab", "AB"},
          {"f5", "F5"},
          {"1a", "1A"},  // longer texts are only
                         // upper-cased
          {G("α"), G("Α")},
          {G("ς"), G("Σ")},
          {G("ά"), G("Ά")},
      },
      ShiftChar, "ShiftChar");
}

TEST_F(Keyboard, AddTonosAccentsOnlyAFirstVowel) {
  ExpectEach(
      {
          {G("α"), G("ά")},   {G("ε"), G("έ")}, {G("η"), G("ή")},     {G("ι"), G("ί")},
          {G("ο"), G("ό")},   {G("υ"), G("ύ")}, {G("ω"), G("ώ")},     {G("Α"), G("Ά")},
          {G("Ε"), G("Έ")},   {G("Η"), G("Ή")}, {G("Ι"), G("Ί")},     {G("Ο"), G("Ό")},
          {G("Υ"), G("Ύ")},   {G("Ω"), G("Ώ")}, {G("οαε"), G("όαε")},  // only the first character changes
          {"ab", "ab"},                                                // a Latin a has no tonos
          {G("βα"), G("βα")}, {G("ά"), G("ά")}, {G("ϊ"), G("ϊ")},     {"", ""},
      },
      AddTonos, "AddTonos");
}

TEST_F(Keyboard, StripTonosTakesTheAccentOffCapitalsOnly) {
  ExpectEach(
      {
          {G("Ά"), "A"},  // the Latin capital A, not the Greek alpha
          {G("ΈΉΊΌΎΏ"), G("ΕΗΙΟΥΩ")},
          {G("άέήίόύώ"), G("άέήίόύώ")},
          {G("Ϊ"), G("Ϊ")},
          {"Abc", "Abc"},
          {"", ""},
      },
      StripTonos, "StripTonos");
  EXPECT_NE(StripTonos(G("Ά")), StripTonos(G("Α")));
}

TEST_F(Keyboard, CapitaliseFirstAndFinalSigmaLeaveShortTextsAlone) {
  ExpectEach(
      {
          {G("αβγ"), G("Αβγ")},
          {G("άλφα"), G("Άλφα")},
          {G("ς"), G("Σ")},
          {"abc", "Abc"},
          {"", ""},
      },
      CapitaliseFirst, "CapitaliseFirst");
  ExpectEach(
      {
          {G("λογοσ"), G("λογος")},
          {G("σοσ σε λογοσ"), G("σος σε λογος")},  // before a blank and at the end, not inside
          {G("σσ"), G("σς")},
          {G("σ "), G("ς ")},
          {G("Σ"), G("Σ")},
          {G("σ"), G("σ")},  // a single character comes back as it was, not as an empty text
          {"s", "s"},
          {"", ""},
      },
      FinalSigma, "FinalSigma");
}

TEST_F(Keyboard, SwitchKeyboardLanguageStartsWithGreekAndShowsTheFlag) {
  // Without an indicator the switch still works. The empty language of the start types English,
  // so the first switch gives Greek.
  SwitchKeyboardLanguage();
  EXPECT_EQ(tavixunit::KeyboardLanguage(), "greek");
  SetLanguageIndicator(RecordLanguage);
  SwitchKeyboardLanguage();
  SwitchKeyboardLanguage();
  tavixunit::SetKeyboardLanguage("GrEeK");
  SwitchKeyboardLanguage();
  EXPECT_EQ(shown(), (std::vector<std::string>{"english", "greek", "english"}));
  ResetGuiTextState();
  SwitchKeyboardLanguage();
  EXPECT_EQ(shown().size(), 3u);  // the reset forgot the indicator
}

TEST_F(Keyboard, SwallowRepeatsDropsTheRepeatsAndTheKeyAfterThem) {
  constexpr int32_t kLeft = 37;
  constexpr int32_t kKeyB = 'B';
  constexpr int32_t kKeyC = 'C';
  struct Case {
    const char* name;
    std::vector<int32_t> presses;  // key-down reports, as a held key repeats them
    int32_t reads;                 // keys taken, each followed by the poll sleep
    const char* next;              // what the next read gives
  };
  const Case cases[] = {
      {"left arrow", {kLeft, kLeft, kLeft, kKeyB, kKeyC}, 4, "c"},
      {"left arrow", {kKeyB, kKeyC}, 1, "c"},
      {"LEFT ARROW", {kLeft, kKeyB}, 1, "b"},  // the capitals lock is off: names are small
      {"left arrow", {}, 1, ""},
      {"", {kKeyB, kKeyC}, 1, "c"},  // an empty name does not wait for a key
      {"", {}, 1, ""},
  };
  for (const auto& c : cases) {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    SetKeyPollSleep(5);
    for (int32_t vk : c.presses) ts::PushKeyDown(vk);
    SwallowRepeats(c.name);
    EXPECT_EQ(ts::TotalSlept(), static_cast<uint64_t>(5 * c.reads)) << c.name << " " << c.presses.size();
    EXPECT_EQ(tavixunit::ReadKey(), c.next) << c.name << " " << c.presses.size();
  }
}

TEST_F(Keyboard, KeyPollSleepHasItsDefaultAndNoNegativeValue) {
  EXPECT_EQ(KeyPollSleep(), 2);
  SetKeyPollSleep(-4);
  EXPECT_EQ(KeyPollSleep(), 0);
  SetKeyPollSleep(7);
  ResetGuiTextState();
  EXPECT_EQ(KeyPollSleep(), 2);
}

TEST_F(Keyboard, SameLetterIgnoringCaseComparesGreekAwareCapitals) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"a", "A", true},       {G("α"), G("Α"), true},  {G("ς"), G("σ"), true}, {G("ς"), G("Σ"), true},
      {G("ά"), G("Ά"), true}, {G("ά"), G("α"), false}, {"1", "1", true},       {"a", "b", false},
      {G("Α"), "A", false},   {G("ϊ"), G("Ϊ"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameLetterIgnoringCase(c.a[0], c.b[0]), c.same) << tavixunit::Cp1253ToUtf8(c.a + c.b);
  }
}

TEST_F(Keyboard, PhoneticGreekJoinsPairsAndMergesSounds) {
  ExpectEach(
      {
          {G("ΑΙ"), G("Ε")},
          {G("ΕΙ"), G("Ι")},
          {G("ΟΙ"), G("Ι")},
          {G("ΚΣ"), G("Ξ")},
          {G("ΓΓ"), G("ΓΚ")},
          {G("Η"), G("Ι")},
          {G("Υ"), G("Ι")},
          {G("Ω"), G("Ο")},
          {G("ΑΙΙ"), G("ΕΙ")},  // a pair is taken as one: its second letter does not start another
          {G("ΓΓΓ"), G("ΓΚΓ")},
          {G("ΚΑΙ"), G("ΚΕ")},
          {G("ΑΓΓΕΛΟΣ"), G("ΑΓΚΕΛΟΣ")},
          {G("ΚΑ"), G("ΚΑ")},
          {G("Κ"), G("Κ")},
          {G("Α"), G("Α")},    // a last letter has no partner
          {G("αι"), G("αι")},  // small letters are not looked at
          {"", ""},
      },
      PhoneticGreek, "PhoneticGreek");
}

TEST_F(Keyboard, GreekToLatinSpellsCapitalsInLatinLetters) {
  ExpectEach(
      {
          {G("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"), "ABGDEZH8IKLMNKSOPRSTYFXPSW"},
          {G("ΆΈΉΊΌΎΏ"), "AEHIOYW"},
          {G("αβγ"), G("αβγ")},
          {B({210, 'x', 65}), B({210, 'x', 65})},
          {"", ""},
      },
      GreekToLatin, "GreekToLatin");
}

TEST_F(Keyboard, SoundsSameComparesWordsOfEqualLengthAsTheySound) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {G("καλημερα"), G("καλιμερα"), true},
      {G("ώρα"), G("ορα"), true},
      {G("Άρης"), G("αρης"), true},    // Ά becomes the Latin A, which alpha also spells
      {G("παιδι"), G("πεδι"), false},  // same sound, but the lengths differ
      {G("ξενος"), G("κσενος"), false},
      {G("ΚΑΙ"), G("ΚΕΕ"), false},
      {"ab", "AB", true},
      {"ab", "ac", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoundsSame(c.a, c.b), c.same) << tavixunit::Cp1253ToUtf8(c.a) << " / " << tavixunit::Cp1253ToUtf8(c.b);
  }
}

}  // namespace
}  // namespace tavixgui
