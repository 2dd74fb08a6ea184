/*
 * Checks font selection, text measuring and drawing by writing into a headless window and reading
 * its pixels back. The fixture gives a black 1000 by 760 window, a face 15 pixels high and red
 * text, so counting the pixels of one colour shows where and how much was drawn. Font, colours,
 * background mode and cursor are kept between calls, so a test sets them before it writes. The
 * last test needs a process without fonts and runs its calls in a child.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace tu = tavixunit;

namespace {

// Both differ from each other and from 0, the value of an untouched pixel, so text, background and
// empty window can be told apart.
constexpr uint32_t kRed = tu::MakeColour(255, 0, 0);
constexpr uint32_t kBlue = tu::MakeColour(0, 0, 255);

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    tu::testing::ResetHeadless();
    tu::CreateMainWindow("t", 1000, 760, 0);
    tu::SelectFont("arial", "greek", 15, 0, 0, 0);
    tu::SetTextColour(kRed);
  }
};

struct Box {
  // The starting values lose against the first match: any x is below INT32_MAX and above -1. One
  // pixel at (3, 4) gives left = right = 3 and top = bottom = 4.
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive; right < 0: empty
  int32_t count = 0;
};

// Where pixels of the colour are, over the whole window.
Box Find(uint32_t colour) {
  Box box;
  for (int32_t y = 0; y < 760; ++y) {
    for (int32_t x = 0; x < 1000; ++x) {
      // Exact comparison is enough because glyphs are drawn without blended edges; a smoothed
      // letter would have pixels of other shades that are not counted.
      if (tu::PixelAt(x, y) != colour) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

}  // namespace

// "arial" is stored in capitals however it is written, while other names, even "Arial Black", keep
// their spelling. Character set words match in either case, and an unknown or empty one gives 1.
TEST_F(Text, SelectFontNamesFaceAndCharacterSet) {
  struct Case {
    const char* face;
    const char* charset;
    const char* face_name;
    int32_t number;
  };
  const Case cases[] = {
      {"arial", "greek", "ARIAL", 161},
      {"ArIaL", "gReEk", "ARIAL", 161},
      {"Liberation Serif", "RUSSIAN", "Liberation Serif", 204},
      {"Arial Black", "arabic", "Arial Black", 178},
      {"arial", "Ansi", "ARIAL", 0},
      {"arial", "symbol", "ARIAL", 2},
      {"arial", "latin", "ARIAL", 1},
      {"arial", "", "ARIAL", 1},
  };
  for (const Case& c : cases) {
    tu::SelectFont(c.face, c.charset, 15, 0, 0, 0);
    EXPECT_EQ(tu::FontFaceName(), c.face_name) << c.face << "/" << c.charset;
    EXPECT_EQ(tu::FontCharset(), c.number) << c.face << "/" << c.charset;
  }
  // A face longer than the description holds is cut, not written past its end.
  tu::SelectFont(std::string(80, 'Q'), "greek", 15, 0, 0, 0);
  // 31 of the 80 letters remain.
  EXPECT_EQ(tu::FontFaceName(), std::string(31, 'Q'));
  EXPECT_GT(tu::TextWidth("A"), 0);  // the mapper still finds a face
}

TEST_F(Text, ExtentsAtTheGameHeights) {
  struct Case {
    int32_t height;
    int32_t a_upper, a_lower, star;
  };
  // These are exact pixel widths, so they hold only while the same face is found for "arial". The
  // height of the cell equals the height asked for.
  for (const Case& c : {Case{15, 9, 7, 5}, Case{25, 15, 12, 9}, Case{45, 27, 22, 16}}) {
    tu::SelectFont("arial", "greek", c.height, 0, 0, 0);
    EXPECT_EQ(tu::TextWidth("A"), c.a_upper) << c.height;
    EXPECT_EQ(tu::TextWidth("a"), c.a_lower) << c.height;
    EXPECT_EQ(tu::TextWidth("*"), c.star) << c.height;
    EXPECT_EQ(tu::TextHeight("A"), c.height);
  }
  tu::SelectFont("arial", "greek", 15, 0, 0, 0);
  // Other tests build on these two widths: 25 for "New" and 73 for "Hall of Fame".
  EXPECT_EQ(tu::TextWidth("New"), 25);
  EXPECT_EQ(tu::TextWidth("Hall of Fame"), 73);
  EXPECT_EQ(tu::TextWidth(""), 0);
}

TEST_F(Text, WeightItalicAndOtherFacesAreDistinct) {
  // Measured before the next SelectFont, while the fixture's normal weight is still in force.
  const int32_t regular = tu::TextWidth("Hall of Fame");
  tu::SelectFont("arial", "greek", 15, 700, 0, 0);
  EXPECT_GT(tu::TextWidth("Hall of Fame"), regular);
  tu::SelectFont("arial", "greek", 15, 0, 1, 0);
  tu::WriteAt(10, 10, "Italic");
  EXPECT_GT(Find(kRed).count, 0);
  tu::SelectFont("Liberation Mono", "greek", 15, 0, 0, 0);
  // In a fixed-width face four narrow letters take as much room as four wide ones, which shows
  // that the other face is really in use.
  EXPECT_EQ(tu::TextWidth("iiii"), tu::TextWidth("WWWW"));
}

TEST_F(Text, OddHeightsWeightsAndAnglesStillGiveAFont) {
  struct Case {
    int32_t height, weight, angle;
  };
  // Zero, negative and extreme values must all end in a usable font. Angles are tenths of a
  // degree, so 3600 is a full turn.
  const Case cases[] = {{0, 0, 0},   {-20, 0, 0},        {1, 0, 0},          {100000, 0, 0}, {INT32_MIN, 0, 0},
                        {15, -5, 0}, {15, INT32_MAX, 0}, {15, 0, INT32_MIN}, {15, 0, 3600}};
  for (const Case& c : cases) {
    tu::SelectFont("arial", "greek", c.height, c.weight, 0, c.angle);
    EXPECT_GT(tu::TextHeight("A"), 0) << c.height << "/" << c.weight << "/" << c.angle;
    tu::WriteAt(0, 0, "A");
  }
  tu::SelectFont("arial", "greek", -20, 0, 0, 0);  // an em of 20: the cell is taller
  EXPECT_GT(tu::TextHeight("A"), 20);
}

TEST_F(Text, WriteAtDrawsInsideTheCellInTheTextColour) {
  tu::WriteAt(100, 200, "Hall of Fame");
  const Box box = Find(kRed);
  ASSERT_GT(box.count, 0);
  EXPECT_GE(box.left, 100);
  // The cell spans x from 100 to 172 and y from 200 to 214; the limits compared with here are the
  // first pixels outside.
  EXPECT_LT(box.right, 100 + 73);
  EXPECT_GE(box.top, 200);
  EXPECT_LT(box.bottom, 215);
  // Red and black together make up the whole window, so no third shade was drawn.
  EXPECT_EQ(Find(0).count + box.count, 1000 * 760);
}

TEST_F(Text, OpaqueBackgroundFillsTheCellTransparentLeavesIt) {
  tu::SetBackgroundColour(kBlue);
  tu::WriteAt(10, 10, "New");  // transparent after creation
  EXPECT_EQ(Find(kBlue).count, 0);
  tu::SetBackgroundMode("OPAQUE");
  tu::WriteAt(10, 40, "New");
  const Box blue = Find(kBlue);
  EXPECT_EQ(blue.left, 10);
  EXPECT_EQ(blue.top, 40);
  // The box's edges are inclusive, hence the minus one: 10 + 25 - 1 = 34 across and 40 + 15 - 1 =
  // 54 down.
  EXPECT_EQ(blue.right, 10 + 25 - 1);
  EXPECT_EQ(blue.bottom, 40 + 15 - 1);
  // The cell is text or background, nothing else.
  int32_t red_in_cell = 0;
  for (int32_t y = 40; y < 55; ++y) {
    for (int32_t x = 10; x < 35; ++x) red_in_cell += tu::PixelAt(x, y) == kRed;
  }
  // The opaque cell holds 25 * 15 = 375 pixels, each either red or blue.
  EXPECT_EQ(red_in_cell + blue.count, 25 * 15);
  EXPECT_EQ(red_in_cell * 2, Find(kRed).count);  // both writes drew the same glyphs
}

TEST_F(Text, GreekTextDrawsAndUndefinedBytesDrawNothing) {
  const std::string greek = "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1";  // Καλημέρα
  EXPECT_GT(tu::TextWidth(greek), 40);
  tu::WriteAt(10, 10, greek);
  EXPECT_GT(Find(kRed).count, 30);
  tu::FillScreen(0);
  const std::string undefined = "\xAA\xD2\xFF";
  // Undefined bytes have no width at all, so even an opaque write has no cell to fill and the
  // window stays black.
  EXPECT_EQ(tu::TextWidth(undefined), 0);
  tu::SetBackgroundMode("OPAQUE");
  tu::SetBackgroundColour(kBlue);
  tu::WriteAt(10, 10, undefined);
  EXPECT_EQ(Find(0).count, 1000 * 760);
  // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
  // "A" is one.
  EXPECT_EQ(tu::TextWidth("A\xAA"
                          "A"),
            tu::TextWidth("AA"));
  // The length 3 keeps the zero byte inside the text; it is skipped like an undefined byte and
  // does not end the text.
  EXPECT_EQ(tu::TextWidth(std::string("A\0A", 3)), tu::TextWidth("AA"));
}

TEST_F(Text, CharacterSetsDecodeTheirOwnCodePages) {
  // 0xC0 is a Cyrillic, Arabic or accented Latin letter in the other sets but undefined nowhere;
  // 0x81 is undefined in the Western page but a Cyrillic letter in the Russian one.
  for (const char* charset : {"russian", "arabic", "ansi", "default"}) {
    tu::SelectFont("arial", charset, 25, 0, 0, 0);
    EXPECT_GT(tu::TextWidth("\xC0"), 0) << charset;
  }
  tu::SelectFont("arial", "ansi", 25, 0, 0, 0);
  EXPECT_EQ(tu::TextWidth("\x81"), 0);
  tu::SelectFont("arial", "russian", 25, 0, 0, 0);
  EXPECT_GT(tu::TextWidth("\x81"), 0);
}

TEST_F(Text, LinesAdvanceTheCursorAndCentreOnTheWindow) {
  tu::ClearScreen();
  tu::WriteLine("New");
  EXPECT_EQ(tu::TextCursorX(), 0);
  // Height 15 plus one pixel between lines.
  EXPECT_EQ(tu::TextCursorY(), 16);
  EXPECT_LT(Find(kRed).left, 3);
  tu::SetTextCursor(7, 100);
  tu::WriteCentredLine("New");  // (1000 div 2) - (25 div 2) = 488
  // Centring moves only the drawing; the cursor keeps its column.
  EXPECT_EQ(tu::TextCursorX(), 7);
  EXPECT_EQ(tu::TextCursorY(), 116);
  tu::FillScreen(0);
  tu::SetTextCursor(0, 100);
  // The blue cell shows exactly where the line begins, whereas the first red pixel may lie a
  // little further in.
  tu::SetBackgroundMode("OPAQUE");
  tu::SetBackgroundColour(kBlue);
  tu::WriteCentredLine("New");
  EXPECT_EQ(Find(kBlue).left, 488);
}

TEST_F(Text, OverWideCentredLineStartsLeftOfTheWindow) {
  tu::SelectFont("arial", "greek", 45, 0, 0, 0);
  const std::string wide(60, 'W');
  // Makes sure the text is wider than the window; otherwise the rest would not test the negative
  // start.
  ASSERT_GT(tu::TextWidth(wide), 1000);
  tu::SetBackgroundMode("OPAQUE");
  tu::SetBackgroundColour(kBlue);
  tu::SetTextCursor(0, 50);
  tu::WriteCentredLine(wide);
  // Begun at a negative x, the cell covers the whole row on both sides.
  EXPECT_NE(tu::PixelAt(0, 60), 0u);
  EXPECT_NE(tu::PixelAt(999, 60), 0u);
  // 50 + 45 + 1 = 96: the line advances as usual though its ends are cut off.
  EXPECT_EQ(tu::TextCursorY(), 96);
}

TEST_F(Text, ClipRectAndWindowEdgesClipText) {
  tu::SetClipRect(0, 0, 5, 5);
  tu::SetBackgroundMode("OPAQUE");
  tu::SetBackgroundColour(kBlue);
  tu::WriteAt(0, 0, "Hall of Fame");
  // With an opaque background each pixel inside the 5 by 5 clip is red or blue, so the sum is 25
  // and nothing lies outside.
  EXPECT_EQ(Find(kRed).count + Find(kBlue).count, 25);
  tu::SetClipRect(0, 0, 0, 0);
  tu::WriteAt(990, 750, "Hall of Fame");
  tu::WriteAt(-60, -10, "Hall of Fame");
  // Adding the width of the text to such a position would leave the 32-bit range, so clipping must
  // cope with both ends.
  tu::WriteAt(INT32_MAX - 5, INT32_MIN, "Hall of Fame");
  tu::WriteAt(INT32_MIN, INT32_MAX, "Hall of Fame");
  EXPECT_GT(Find(kRed).count, 0);
}

TEST_F(Text, EscapementTurnsTheText) {
  // 900 tenths of a degree are a quarter turn.
  tu::SelectFont("arial", "greek", 25, 0, 0, 900);  // upwards
  const int32_t width = tu::TextWidth("Hall of Fame");
  EXPECT_GT(width, 100);
  tu::WriteAt(100, 400, "Hall of Fame");
  const Box box = Find(kRed);
  ASSERT_GT(box.count, 0);
  // Width and height change places: the text is over 100 pixels tall and no wider than its
  // 25-pixel cell, rising from the given point.
  EXPECT_GT(box.bottom - box.top, 100);
  EXPECT_LT(box.right - box.left, 26);
  EXPECT_LE(box.bottom, 400);
  EXPECT_GE(box.left, 100);
  tu::SetBackgroundMode("OPAQUE");
  tu::SetBackgroundColour(kBlue);
  tu::WriteAt(300, 400, "Hall of Fame");
  // The red count covers both writes, so the first one's pixels are taken off. What remains should
  // fill the turned cell of width * 25, with some room for rounding at its edges.
  EXPECT_NEAR(Find(kBlue).count + Find(kRed).count - box.count, width * 25, width * 2);
}

TEST_F(Text, ChooseFontDialogStepsToTheNextFaceAndWritesIt) {
  tu::SetTextCursor(0, 20);
  tu::ChooseFontDialog();
  EXPECT_NE(tu::FontFaceName(), "ARIAL");
  EXPECT_FALSE(tu::FontFaceName().empty());
  // 36: the face's name is written as one line at height 15 with the usual extra pixel.
  EXPECT_EQ(tu::TextCursorY(), 20 + 15 + 1);
  EXPECT_GT(Find(kRed).count, 0);
}

TEST_F(Text, ReadLineEchoesKeysAndErasesOnBackspace) {
  // The keys are A, B, Backspace, C, F1, F2 and Return. Backspace takes away B, the function keys
  // add no text and Return ends the line, which leaves A and C.
  for (int32_t vk : {0x41, 0x42, 0x08, 0x43, 0x70, 0x71, 0x0D}) tu::testing::PushKey(vk);
  // Both names are taken before ReadLine, since F1 switches the keyboard language during it and
  // the letters are typed before that.
  const std::string a = tu::KeyName(0x41);
  const std::string c = tu::KeyName(0x43);
  tu::SetTextCursor(10, 30);
  const std::string language = tu::KeyboardLanguage();
  EXPECT_EQ(tu::ReadLine(), a + c);
  EXPECT_NE(tu::KeyboardLanguage(), language);  // F1 switched it
  EXPECT_EQ(tu::TextCursorY(), 30 + 16);
  // What is left on the screen is exactly the two kept keys written in a row.
  const Box typed = Find(kRed);
  // The typed line is wiped first, so the second count holds only the reference text.
  tu::FillScreen(0);
  tu::WriteAt(10, 30, a + c);
  const Box expected = Find(kRed);
  EXPECT_EQ(typed.count, expected.count);
  EXPECT_EQ(typed.left, expected.left);
  EXPECT_EQ(typed.right, expected.right);
}

TEST(NoFonts, TextMeasuresZeroDrawsNothingAndSaysSoOnce) {
  // In this style the child starts the test program afresh instead of continuing a copy of this
  // process, so fonts already loaded by earlier tests are not there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string config = ::testing::TempDir() + "empty_fonts.conf";
  std::FILE* file = std::fopen(config.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // A valid configuration that names no font folder, so no font can be found.
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
  std::fclose(file);
  // The child exits with 0 only if all measures are zero, nothing was drawn and the line advanced
  // by 0 + 1 = 1. The pattern allows a single line on the error output, although a font is
  // selected twice.
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        tu::testing::ResetHeadless();
        tu::CreateMainWindow("t", 100, 100, 0);
        tu::SelectFont("arial", "greek", 15, 0, 0, 0);
        tu::SetBackgroundMode("OPAQUE");
        tu::SetBackgroundColour(kBlue);
        tu::WriteAt(0, 0, "Hall of Fame");
        tu::WriteLine("New");
        tu::SelectFont("arial", "greek", 25, 0, 0, 0);
        const bool ok =
            tu::TextWidth("A") == 0 && tu::TextHeight("A") == 0 && tu::PixelAt(1, 1) == 0 && tu::TextCursorY() == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^tavixunit: no font could be loaded[^\n]*\n$");
}
