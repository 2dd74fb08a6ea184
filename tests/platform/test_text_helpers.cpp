#include <gtest/gtest.h>

#include "platform/services.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace tu = tavixunit;

TEST(EqualsIgnoreCase, ComparesAsciiLettersOnly) {
  EXPECT_TRUE(tu::EqualsIgnoreCase("Enter", "ENTER"));
  EXPECT_FALSE(tu::EqualsIgnoreCase("Enter", "ENTERS"));
  // Greek small alpha and capital alpha are different bytes: they must match exactly.
  EXPECT_FALSE(tu::EqualsIgnoreCase("\xE1", "\xC1"));
  EXPECT_TRUE(tu::EqualsIgnoreCase("\xE1x", "\xE1X"));
}

TEST(Codepage1253, RoundTripsGreekAndReplacesUndefinedBytes) {
  EXPECT_EQ(tu::Cp1253ToUtf8("\xC1\xE1"), "\u0391\u03B1");
  EXPECT_EQ(tu::Utf8ToCp1253("\u0391\u03B1 ok"), "\xC1\xE1 ok");
  EXPECT_EQ(tu::Cp1253ToUtf8("\xAA"), "\uFFFD");  // 0xAA is undefined in 1253
  EXPECT_EQ(tu::Utf8ToCp1253("\xE2\x82"), "?");   // a cut sequence
}

TEST(MessageBox, AnswersInWordsAndShowsTheStyle) {
  tu::testing::ResetHeadless();
  tu::testing::AnswerMessageBoxes({7});
  EXPECT_EQ(tu::ShowMessageBox("Q", "Sure?", "yes/no", "?", "application"), "no");
  EXPECT_EQ(tu::ShowMessageBox("Error", "x", "OK", "!", "APPLICATION"), "ok");
  const auto& shown = tu::testing::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].style, 4 + 32 + 8192);
  EXPECT_EQ(shown[1].style, 48 + 8192);
  EXPECT_EQ(shown[1].icon, "!");
  tu::testing::FailMessageBoxes(true);
  EXPECT_EQ(tu::ShowMessageBox("a", "b", "OK", "", ""), "");
}
