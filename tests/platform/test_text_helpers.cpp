/*
 * Checks the layer's text helpers and message box words on code page 1253 bytes, where a Greek
 * letter is one byte above 0x7F. The helpers depend only on their arguments; the message box uses
 * shared state, so its test resets that first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/services.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace tu = tavixunit;

TEST(EqualsIgnoreCase, ComparesAsciiLettersOnly) {
  EXPECT_TRUE(tu::EqualsIgnoreCase("Enter", "ENTER"));
  EXPECT_FALSE(tu::EqualsIgnoreCase("Enter", "ENTERS"));
  // Greek small alpha and capital alpha are different bytes: they must match exactly.
  EXPECT_FALSE(tu::EqualsIgnoreCase("\xE1", "\xC1"));
  // The first byte is equal on both sides; only the ASCII "x" needs folding.
  EXPECT_TRUE(tu::EqualsIgnoreCase("\xE1x", "\xE1X"));
}

// Casing flips only a..z and A..Z: the neighbours one bit apart ('@' and '`', '[' and '{') and
// every code page 1253 letter stay as they are.
TEST(TextHelpers, CaseOnlyAsciiLetters) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"Hall of Fame", "HALL OF FAME", "hall of fame"},
      {"@`[{]}^~", "@`[{]}^~", "@`[{]}^~"},
      {"\xC1\xE1zZ", "\xC1\xE1ZZ", "\xC1\xE1zz"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tu::UpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(tu::LowerCase(c.text), c.lower) << c.text;
  }
  EXPECT_FALSE(tu::EqualsIgnoreCase("@", "`"));
  EXPECT_FALSE(tu::EqualsIgnoreCase("[", "{"));
  // The comparison goes on past a zero byte, and the full length counts.
  EXPECT_TRUE(tu::EqualsIgnoreCase(std::string("a\0b", 3), std::string("A\0B", 3)));
  EXPECT_FALSE(tu::EqualsIgnoreCase(std::string("a\0b", 3), "a"));
}

TEST(TextHelpers, NumberTextIsPlainDecimal) {
  EXPECT_EQ(tu::NumberText(0), "0");
  EXPECT_EQ(tu::NumberText(-45), "-45");
  // This value has no positive counterpart in 32 bits, so it cannot simply be negated before its
  // digits are written.
  EXPECT_EQ(tu::NumberText(INT32_MIN), "-2147483648");
  EXPECT_EQ(tu::NumberText(INT32_MAX), "2147483647");
}

TEST(Codepage1253, RoundTripsGreekAndReplacesUndefinedBytes) {
  EXPECT_EQ(tu::Cp1253ToUtf8("\xC1\xE1"), "\u0391\u03B1");
  EXPECT_EQ(tu::Utf8ToCp1253("\u0391\u03B1 ok"), "\xC1\xE1 ok");
  EXPECT_EQ(tu::Cp1253ToUtf8("\xAA"), "\uFFFD");  // 0xAA is undefined in 1253
  // Two of three bytes are there, and together they give one "?".
  EXPECT_EQ(tu::Utf8ToCp1253("\xE2\x82"), "?");   // a cut sequence
}

TEST(MessageBox, AnswersInWordsAndShowsTheStyle) {
  tu::testing::ResetHeadless();
  // Only the first box uses this answer, "no"; the second finds none and takes its first button.
  tu::testing::AnswerMessageBoxes({7});
  EXPECT_EQ(tu::ShowMessageBox("Q", "Sure?", "yes/no", "?", "application"), "no");
  EXPECT_EQ(tu::ShowMessageBox("Error", "x", "OK", "!", "APPLICATION"), "ok");
  const auto& shown = tu::testing::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].style, 4 + 32 + 8192);
  EXPECT_EQ(shown[1].style, 48 + 8192);
  EXPECT_EQ(shown[1].icon, "!");
  tu::testing::FailMessageBoxes(true);
  // A box that cannot be shown gives an empty word.
  EXPECT_EQ(tu::ShowMessageBox("a", "b", "OK", "", ""), "");
}
