// Key names: the table, the Caps Lock rule, the Greek letters and the keyboard language.

#include <gtest/gtest.h>

#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;

namespace {

class Keys : public ::testing::Test {
 protected:
  // The reset gives each test its starting state: one test expects an empty keyboard language
  // first, although others set Greek.
  void SetUp() override { velmora_test::ResetAll<velmora_test::Layer::kPlatform>(); }
};

struct NameCase {
  int32_t vk;
  const char* lower;  // Caps Lock off
  const char* upper;  // Caps Lock on
};

TEST_F(Keys, TableNamesWithAndWithoutCapsLock) {
  // The rows take both ends of the letter and digit runs, such as 65 and 90 or 96 and 105. Two
  // codes may share a name: 48 and 96 both give "0", 109 and 189 both give "-", so a name does not
  // tell which key it was.
  const NameCase cases[] = {
      {1, "left mouse", "LEFT MOUSE"},
      {2, "right mouse", "RIGHT MOUSE"},
      {4, "middle mouse", "MIDDLE MOUSE"},
      {8, "backspace", "BACKSPACE"},
      {13, "enter", "ENTER"},
      {19, "pause", "PAUSE"},
      {32, " ", " "},
      {33, "page up", "PAGE UP"},
      {40, "down arrow", "DOWN ARROW"},
      {44, "printscreen", "PRINTSCREEN"},
      {46, "delete", "DELETE"},
      {48, "0", "0"},
      {57, "9", "9"},
      {65, "a", "A"},
      {90, "z", "Z"},
      {91, "windows", "WINDOWS"},
      {93, "menu", "MENU"},
      {96, "0", "0"},
      {105, "9", "9"},
      {106, "*", "*"},
      {108, "\\", "\\"},
      {109, "-", "-"},
      {110, ".", "."},
      {111, "/", "/"},
      {112, "f1", "F1"},
      {121, "f10", "F10"},
      {123, "f12", "F12"},
      {144, "num lock", "NUM LOCK"},
      {145, "scroll lock", "SCROLL LOCK"},
      {186, ";", ";"},
      {187, "=", "="},
      {188, ",", ","},
      {189, "-", "-"},
      {190, ".", "."},
      {191, "/", "/"},
      {192, "`", "`"},
      {219, "[", "["},
      {220, "\\", "\\"},
      {221, "]", "]"},
      {222, "'", "'"},
  };
  for (const NameCase& c : cases) {
    ts::SetCapsLock(false);
    EXPECT_EQ(tu::KeyName(c.vk), c.lower) << c.vk;
    ts::SetCapsLock(true);
    EXPECT_EQ(tu::KeyName(c.vk), c.upper) << c.vk;
  }
}

TEST_F(Keys, CodesOutsideTheTableHaveNoName) {
  // Many of these codes sit right beside a named one: 41 follows 40, 58 follows 57, 92 lies
  // between 91 and 93. 300 and -1 do not fit in a byte, so KeyName has to answer for them too.
  for (int32_t vk : {0, 3, 12, 20, 41, 58, 64, 92, 124, 146, 185, 193, 218, 223, 255, 300, -1}) {
    EXPECT_EQ(tu::KeyName(vk), "") << vk;
  }
}

TEST_F(Keys, CapsLockHeldDownGivesSmallLetters) {
  // The second argument says that the key is held down. It wins over the toggle: with the lock on,
  // 13 still gives "enter" and not "ENTER".
  ts::SetCapsLock(true, true);
  EXPECT_EQ(tu::KeyName(13), "enter");
  ts::SetCapsLock(false, true);
  EXPECT_EQ(tu::KeyName(13), "enter");
}

struct GreekCase {
  int32_t vk;
  // Codes above 127 are kept unsigned here and cast to char only for the comparison, since KeyName
  // returns them as a one-byte string.
  uint8_t small;
  uint8_t capital;
};

TEST_F(Keys, GreekLettersFollowTheCapsLock) {
  tu::SetKeyboardLanguage("greek");
  // A capital can't be had by taking 32 from the small letter in every case. 'A' goes from 225 to
  // 193, but 'W' goes from 242 to 211, a step of 31, and shares its capital with 'S'. 'Q' gives
  // punctuation.
  const GreekCase cases[] = {
      {'A', 225, 193}, {'C', 248, 216}, {'J', 238, 206}, {'Q', ';', ':'}, {'U', 232, 200},
      {'V', 249, 217}, {'W', 242, 211}, {'S', 243, 211}, {'Z', 230, 198},
  };
  for (const GreekCase& c : cases) {
    ts::SetCapsLock(false);
    EXPECT_EQ(tu::KeyName(c.vk), std::string(1, static_cast<char>(c.small))) << c.vk;
    ts::SetCapsLock(true);
    EXPECT_EQ(tu::KeyName(c.vk), std::string(1, static_cast<char>(c.capital))) << c.vk;
  }
  // Digits, punctuation and the characters between Z and a stay as they are.
  ts::SetCapsLock(false);
  EXPECT_EQ(tu::KeyName('1'), "1");
  EXPECT_EQ(tu::KeyName(219), "[");
  EXPECT_EQ(tu::KeyName(220), "\\");
  EXPECT_EQ(tu::KeyName(192), "`");
  // Names of several letters are left alone: only names of one character go through the Greek
  // letters.
  EXPECT_EQ(tu::KeyName(13), "enter");
}

TEST_F(Keys, ReadKeyThroughTheGreekKeyboard) {
  tu::SetKeyboardLanguage("GrEeK");
  ts::PushKeyDown('A');
  EXPECT_EQ(tu::ReadKey(), std::string(1, static_cast<char>(225)));
  // The code stays that of the key itself, so code that compares key codes does not depend on the
  // language.
  EXPECT_EQ(tu::LastKeyCode(), 'A');
}

TEST_F(Keys, KeyboardLanguageIsGreekOrEnglish) {
  // Before the first call the language is empty, which is a third state beside the two words.
  EXPECT_EQ(tu::KeyboardLanguage(), "");
  for (const char* word : {"greek", "GREEK", "Greek", "gReEk"}) {
    tu::SetKeyboardLanguage(word);
    EXPECT_EQ(tu::KeyboardLanguage(), "greek") << word;
  }
  // The whole word must match, so a trailing space or letter gives English. Setting "" gives
  // English as well and does not bring back the empty state.
  for (const char* word : {"english", "french", "", "greek ", "greeks"}) {
    tu::SetKeyboardLanguage(word);
    EXPECT_EQ(tu::KeyboardLanguage(), "english") << word;
  }
}

TEST_F(Keys, DetectKeyboardLayoutReadsTheLastThreeDigits) {
  // "00010408" counts as Greek because only its ending 408 is compared. An id with no known ending
  // comes back unchanged, and so do "" and "08", which are too short to have three digits.
  const std::pair<const char*, const char*> cases[] = {
      {"00000409", "english"},
      {"00000408", "greek"},
      {"00010408", "greek"},
      {"00000407", "00000407"},
      {"", ""},
      {"08", "08"},
  };
  for (const auto& [id, language] : cases) {
    ts::SetKeyboardLayoutId(id);
    EXPECT_EQ(tu::DetectKeyboardLayout(), language) << id;
  }
}

}  // namespace
