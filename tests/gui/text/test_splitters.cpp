/*
 * Checks the two text splitters and the blank remover. SplitCall and SplitLine each cut a text and
 * leave the pieces in state that outlives the call, so a test splits first and then reads the
 * pieces back by position, counted from 1, as text and as number. The count returned is the number
 * of cuts made plus one, which is why a closing bracket adds an empty last piece. The fixture
 * resets that shared state before each of its tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/text/gui_text.h"
#include "gui/text/splitters.h"

namespace tavixgui {
namespace {

class Splitters : public ::testing::Test {
 protected:
  void SetUp() override { ResetGuiTextState(); }
};

struct CallCase {
  std::string text;
  int32_t count;
  std::vector<std::string> fields;  // fields 1.. as far as given; the rest must be empty
  std::vector<int32_t> numbers;     // numbers 1.. as far as given
};

TEST_F(Splitters, SplitCallCutsAtEveryDelimiter) {
  const CallCase cases[] = {
      {"spot(3,5)", 4, {"spot", "3", "5", ""}, {0, 3, 5, 0}},
      {"tile(3,5", 3, {"tile", "3", "5"}, {0, 3, 5}},
      {"data(3,Bob,Hello there,615,17,99)",
       8,
       {"data", "3", "Bob", "Hello there", "615", "17", "99", ""},
       {0, 3, 0, 0, 615, 17, 99, 0}},
      {"a,,b", 3, {"a", "", "b"}, {0, 0, 0}},
      {"", 1, {}, {}},
      {"x(-12,+7, 8 ,2147483648,-2147483648,1e3,0x10)",
       9,
       {"x", "-12", "+7", " 8 ", "2147483648", "-2147483648", "1e3", "0x10", ""},
       {0, -12, 7, 8, 0, INT32_MIN, 0, 0, 0}},
      {"((", 3, {"", "", ""}, {}},
  };
  // The cases run without a reset between them and every place is read, so a field left over from
  // a longer text shows up. A number is 0 unless its field is a plain decimal that fits 32 bits: "
  // 8 " gives 8, but 2147483648, 1e3 and 0x10 give 0.
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCall(c.text), c.count) << c.text;
    for (int32_t i = 1; i <= kCallFields; ++i) {
      const size_t at = static_cast<size_t>(i - 1);
      EXPECT_EQ(CallField(i), at < c.fields.size() ? c.fields[at] : "") << c.text << " field " << i;
      EXPECT_EQ(CallNumber(i), at < c.numbers.size() ? c.numbers[at] : 0) << c.text << " number " << i;
    }
  }
}

TEST_F(Splitters, SplitCallStopsAtThirtyFields) {
  std::string text = "w";
  for (int32_t i = 1; i <= 35; ++i) text += "," + std::to_string(i);
  // Cutting ends after thirty fields: field 1 is "w", so field 30 holds 29, and the count of 31 is
  // one past the last stored field.
  EXPECT_EQ(SplitCall(text), 31);
  EXPECT_EQ(CallField(1), "w");
  EXPECT_EQ(CallNumber(30), 29);
  EXPECT_EQ(CallField(31), "");
  EXPECT_EQ(CallNumber(0), 0);
}

TEST_F(Splitters, SplitCallLooksAtTheFirst1024Characters) {
  // The comma is the 1024th character and still cuts; the "b" is the 1025th and is lost, so field
  // 2 is counted but empty.
  const std::string text = std::string(1023, 'a') + ",b";
  EXPECT_EQ(SplitCall(text), 2);
  EXPECT_EQ(CallField(1).size(), 1023u);
  EXPECT_EQ(CallField(2), "");
}

TEST_F(Splitters, SplitCallOverwritesThePreviousSplitAndHonoursTheSeparator) {
  SplitCall("a(1,2,3,4)");
  SetCallSeparator(';');
  EXPECT_EQ(SplitCall("b;7"), 2);
  EXPECT_EQ(CallNumber(2), 7);
  // This field held "2" after the first split; the shorter text must empty it.
  EXPECT_EQ(CallField(3), "");
  SetCallField(3, "set");
  SetCallNumber(3, 42);
  SetCallField(40, "ignored");
  EXPECT_EQ(CallField(3), "set");
  EXPECT_EQ(CallNumber(3), 42);
}

TEST_F(Splitters, SplitLineCutsAtFourSeparators) {
  struct Case {
    std::string line;
    int32_t count;
    std::vector<std::string> tokens;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {"skin(skin2)", 3, {"skin", "skin2", ""}, {0, 0, 0}},
      {"screensaver_time(10)", 3, {"screensaver_time", "10", ""}, {0, 10, 0}},
      {"Window_Background(12, 34 ,x y)", 5, {"Window_Background", "12", " 34 ", "x y", ""}, {0, 12, 34, 0, 0}},
      {"1.5", 2, {"1", "5"}, {1, 5}},
      {"", 1, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLine(c.line), c.count) << c.line;
    for (int32_t i = 1; i <= kLineTokens; ++i) {
      const size_t at = static_cast<size_t>(i - 1);
      EXPECT_EQ(Token(i), at < c.tokens.size() ? c.tokens[at] : "") << c.line << " token " << i;
      EXPECT_EQ(TokenValue(i), at < c.values.size() ? c.values[at] : 0) << c.line << " value " << i;
    }
  }
}

TEST_F(Splitters, SplitLineKeepsTwentyFiveTokensOfTheFirst200Characters) {
  std::string many;
  for (int32_t i = 1; i <= 30; ++i) many += std::to_string(i) + ",";
  EXPECT_EQ(SplitLine(many), 26);
  EXPECT_EQ(TokenValue(25), 25);
  EXPECT_EQ(Token(26), "");

  // Twenty-five separators also give 26, so the count alone does not tell whether tokens were
  // dropped.
  std::string exactly25 = "t";
  for (int32_t i = 0; i < 25; ++i) exactly25 += ",";
  EXPECT_EQ(SplitLine(exactly25), 26);
  EXPECT_EQ(Token(1), "t");

  const std::string long_line = "k(" + std::string(198, '9') + "),tail";
  EXPECT_EQ(SplitLine(long_line), 2);  // the ")" is the 201st character
  EXPECT_EQ(Token(2).size(), 198u);
  EXPECT_EQ(TokenValue(2), 0);  // far beyond 32 bits
}

TEST(RemoveSpaces, DropsBlanksOnly) {
  EXPECT_EQ(RemoveSpaces(" a b\tc  "), "ab\tc");
  EXPECT_EQ(RemoveSpaces(""), "");
}

}  // namespace
}  // namespace tavixgui
