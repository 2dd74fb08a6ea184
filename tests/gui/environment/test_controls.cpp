// The controls' drawing in their states, checked on the headless surface against pinned pixels
// or against the drawing of what should have been shown; the popup list by keys and clicks.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gui/environment/controls.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/text/gui_text.h"
#include "picture/draw.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"
#include "support/small_skin.h"

namespace tavixgui {
namespace {

using tavixunit::MakeColour;
using velmora_test::SmallSkinColour;

// A dark blue that the checks read as "nothing was drawn here"; the picture button, for one, must
// leave it showing for the states "0" and "".
constexpr uint32_t kScreen = MakeColour(0, 0, 40);
constexpr uint32_t kWhite = MakeColour(255, 255, 255);
constexpr uint32_t kRed = MakeColour(255, 0, 0);
// Windows virtual-key codes, pushed as plain numbers into the headless event queue.
constexpr int32_t kVkEnter = 13;
constexpr int32_t kVkEscape = 27;
constexpr int32_t kVkUp = 38;
constexpr int32_t kVkDown = 40;
constexpr int32_t kVkA = 65;

// Base of the control tests. A test draws on the headless surface, then reads pixels back through
// Pixel, Area or Shows, or lets ExpectSameDrawing compare two drawings. SetUp leaves a 1000 x 760
// window filled with kScreen, so valid positions run from (0, 0) to (999, 759).
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGui>();
    folder_.emplace("gui-controls");
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    // Text widths and line heights in the tests rest on this font: "a" is 7 wide and a line is 15
    // high. Another size would shift nearly all the positions below.
    tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
    tavixunit::FillScreen(kScreen);
    velmora_test::RegisterSmallSkin();
  }
  void TearDown() override { folder_.reset(); }

  static uint32_t Pixel(int32_t x, int32_t y) {
    // The surface holds platform pixels; converting them lets the tests compare with MakeColour
    // values directly.
    return tavixunit::PixelToColour(tavixunit::testing::SurfacePixel(x, y));
  }
  // The pixels of a rectangle, row after row.
  static std::vector<uint32_t> Area(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Both ends count, so Area(0, 0, 999, 759) is the whole window and a rectangle with x1 equal
    // to x2 is one column.
    std::vector<uint32_t> pixels;
    for (int32_t y = y1; y <= y2; ++y) {
      for (int32_t x = x1; x <= x2; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }
  // Whether any pixel of the rectangle has the colour.
  static bool Shows(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (uint32_t pixel : Area(x1, y1, x2, y2)) {
      if (pixel == colour) return true;
    }
    return false;
  }
  // Draws twice on a clean screen and compares a rectangle of the two results.
  template <typename A, typename B>
  static void ExpectSameDrawing(A first, B second, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The screen is filled again before each drawing, so nothing of the first can show through the
    // second. Only the screen is renewed: a text colour or skin colour changed by the first call
    // is still in force for the second.
    tavixunit::FillScreen(kScreen);
    first();
    const std::vector<uint32_t> a = Area(x1, y1, x2, y2);
    tavixunit::FillScreen(kScreen);
    second();
    EXPECT_EQ(a, Area(x1, y1, x2, y2));
  }

  // Optional so that the folder is made in SetUp, after the reset, and removed in TearDown rather
  // than living as long as the fixture object.
  std::optional<velmora_test::ScratchFolder> folder_;
};

// ---- Boxes and texts ---------------------------------------------------------------------------

TEST_F(ControlsTest, TextBoxShowsTheBeginningThatFits) {
  // "a" is 7 wide; the room of a 40-wide box is 35, so four characters (28) fit and a fifth
  // would reach 35.
  ExpectSameDrawing([] { DrawTextBox("aaaaaaaaaa", 100, 100, 140, 0); }, [] { DrawTextBox("aaaa", 100, 100, 140, 0); },
                    95, 95, 200, 130);
  tavixunit::FillScreen(kScreen);
  // An unusual colour, so that the last check can tell a restored text colour from one the box set
  // itself.
  tavixunit::SetTextColour(MakeColour(7, 8, 9));
  DrawTextBox("", 100, 100, 140, 999);
  EXPECT_EQ(Pixel(110, 110), SkinColour(kColourTextboxIn));
  EXPECT_EQ(Pixel(100, 110), SkinColour(kColourTextboxOut));
  EXPECT_EQ(Pixel(110, 100 + 15 + 8 + 3), kScreen);  // one text line high, whatever y2 says
  DrawTextBox("aaaa", 100, 100, 140, 0);
  EXPECT_TRUE(Shows(SkinColour(kColourTextboxText), 104, 104, 135, 119));
  EXPECT_EQ(tavixunit::TextColour(), MakeColour(7, 8, 9));  // set back
}

// Star i starts at 104 + (i - 1) times the star's width, so the twelfth starts at 104 + 11 widths
// although the box ends at x 130: the stars are not cut at the box. The two star widths after it
// must hold no white, which pins the count at twelve. The last comparison demands that neither the
// characters nor a length beyond 250 changes what the window shows.
TEST_F(ControlsTest, PasswordBoxWritesAStarPerCharacterPastTheBox) {
  DrawPasswordBox("123456789012", 100, 100, 130, 0);
  const int32_t star = tavixunit::TextWidth("*");
  const int32_t last = 100 + 4 + 11 * star;  // the twelfth star, far right of the box
  EXPECT_TRUE(Shows(kWhite, last, 104, last + star - 1, 119));
  EXPECT_FALSE(Shows(kWhite, last + star, 100, last + 3 * star, 125));
  ExpectSameDrawing([] { DrawPasswordBox(std::string(100000, 'x'), 0, 0, 20, 0); },
                    [] { DrawPasswordBox(std::string(250, 'y'), 0, 0, 20, 0); }, 0, 0, 999, 40);
}

TEST_F(ControlsTest, CaptionTextIsInTheCaptionColour) {
  SetSkinColour(kColourComments, MakeColour(9, 200, 9));
  DrawCaptionText("Hello", 50, 50);
  EXPECT_TRUE(Shows(MakeColour(9, 200, 9), 50, 50, 90, 65));
}

TEST_F(ControlsTest, ProgressBarFillsByTheValueAndSwallowsAKeyAndAClick) {
  // The bar column says whether red appears at the left end, x 104 to 130. "50" fills it, "1" is
  // too little to show there, and text, zero and negative values give no bar. "150" must fill the
  // field to its right end.
  const struct {
    const char* value;
    bool bar;
  } cases[] = {{"150", true}, {"50", true}, {"abc", false}, {"0", false}, {"-5", false}, {"1", false}};
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    DrawProgressBar(c.value, 100, 100, 400, 0);
    EXPECT_EQ(Shows(kRed, 104, 103, 130, 118), c.bar) << c.value;
    // The field runs from 100 to 400, so its middle is x 250. The "50" bar has to stop short of
    // that pixel and of the right end; only "150" may colour either.
    EXPECT_EQ(Pixel(250, 112) == kRed || Shows(kRed, 380, 103, 392, 118), std::string(c.value) == "150") << c.value;
  }
  // Both events are queued before the drawing, so an empty ReadKey afterwards means that
  // DrawProgressBar itself took the key.
  tavixunit::testing::PushKey(kVkA);
  tavixunit::testing::PushClick(5, 5);
  DrawProgressBar("10", 100, 100, 400, 0);
  EXPECT_EQ(tavixunit::ReadKey(), "");
}

TEST_F(ControlsTest, BorderCarriesItsCaptionInTheTopEdge) {
  DrawBorder("Title", 100, 100, 400, 300);
  const uint32_t line = SkinColour(kColourWindowBorder);
  // The caption's gap starts a ninth of the width in from the left, here 100 + 300 / 9 = 133, and
  // ends 4 pixels after the text's width. The pixel at (a, 95) shows that the gap's side rises
  // above the top edge at y 100.
  const int32_t a = 100 + 300 / 9;
  const int32_t e = a + tavixunit::TextWidth("Title") + 4;
  EXPECT_EQ(Pixel(110, 100), line);
  EXPECT_EQ(Pixel(a, 95), line);
  EXPECT_EQ(Pixel(e + 10, 100), line);
  EXPECT_NE(Pixel((a + e) / 2, 100), line);  // the gap holds the caption
  EXPECT_EQ(Pixel(100, 200), line);
  EXPECT_EQ(Pixel(400, 200), line);
  EXPECT_EQ(Pixel(250, 300), line);
}

TEST_F(ControlsTest, IconIsLabelledAndLeavesTheTextColourWhite) {
  DrawIcon("star", "Stars", 100, 100);
  const int32_t label_top = 100 + 15 + 5;  // SIZEY of "star" is 15
  EXPECT_EQ(Pixel(101, label_top + 1), MakeColour(208, 219, 241));
  // The label is measured with a space on either side, and the 15-wide picture is centred over it.
  // For a label 45 wide the picture would start at 100 + (45 - 15) / 2 = 115; one pixel further in
  // is tested.
  const int32_t t = tavixunit::TextWidth(" Stars ");
  EXPECT_EQ(Pixel(100 + (t - 15) / 2 + 1, 101), SmallSkinColour("star"));
  // Unlike the text box, the icon does not put the earlier text colour back: callers find white
  // afterwards.
  EXPECT_EQ(tavixunit::TextColour(), kWhite);
}

TEST_F(ControlsTest, WrappedTextBreaksBeforeTheRightEdge) {
  tavixunit::SetTextColour(MakeColour(7, 8, 9));
  // Afterwards the text cursor is back at the left edge, two 15-pixel lines below the start, and
  // the caller's text colour is in force again.
  WriteWrapped("aaaaaaaaaa", 100, 100, 140, 0);  // 7 + 7 + 7 + 7 + 10 > 40 at the fourth
  EXPECT_EQ(tavixunit::TextCursorX(), 100);
  EXPECT_EQ(tavixunit::TextCursorY(), 100 + 2 * 15);
  EXPECT_EQ(tavixunit::TextColour(), MakeColour(7, 8, 9));
}

// ---- Buttons -----------------------------------------------------------------------------------

TEST_F(ControlsTest, SkinButtonsAndCheckBoxesPickTheirPictureAndReportWrongArguments) {
  // Size names match in any letter case. An unknown size still draws the small picture for the
  // given state, so "medium" with "2" gives btns2, and an unknown state falls back to picture 1.
  // Either mistake also writes a message.
  const struct {
    bool button;
    const char* size;
    const char* state;
    const char* picture;
    bool message;
  } cases[] = {
      {true, "small", "1", "btns1", false}, {true, "SMALL", "3", "btns3", false},  {true, "medium", "2", "btns2", true},
      {true, "small", "7", "btns1", true},  {false, "Small", "3", "chks3", false}, {false, "small", "", "chks1", true},
      {false, "tiny", "2", "chks2", true},
  };
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    // The text cursor is parked at row 700, away from the button. A message moves it further down,
    // which is how the check below notices one.
    tavixunit::SetTextCursor(0, 700);
    if (c.button) {
      DrawSkinButton(c.size, c.state, 100, 100);
    } else {
      DrawCheckBox(c.size, c.state, 100, 100);
    }
    EXPECT_EQ(Pixel(101, 101), SmallSkinColour(c.picture)) << c.picture;
    EXPECT_EQ(tavixunit::TextCursorY() > 700, c.message) << c.size << " " << c.state;
  }
}

TEST_F(ControlsTest, CaptionButtonStretchesItsMiddleAndColoursItsCaptionByState) {
  // Each state gets a caption colour of its own, so finding that colour proves which setting was
  // used. State 3 uses black whatever the settings are, and state 5 takes the text colour in
  // force, here (4, 210, 4).
  SetSkinColour(kColourButtonTextSkin, MakeColour(1, 210, 1));
  SetSkinColour(kColourButtonActiveTextSkin, MakeColour(2, 210, 2));
  SetSkinColour(kColourButtonActivatedTextSkin, MakeColour(3, 210, 3));
  tavixunit::SetTextColour(MakeColour(4, 210, 4));
  const struct {
    const char* state;
    const char* left;
    const char* middle;
    uint32_t caption;
  } cases[] = {
      {"1", "btncleft", "btncmain", MakeColour(1, 210, 1)},
      {"2", "btncleft", "btncmain", MakeColour(2, 210, 2)},
      {"3", "btncleftlight", "btncmainlight", MakeColour(0, 0, 0)},
      {"4", "btncleft", "btncmain", MakeColour(3, 210, 3)},
      {"5", "btncleft", "btncmain", MakeColour(4, 210, 4)},  // the colour stays as it was
  };
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    DrawCaptionButton(c.state, "WWW", 100, 100, 200, 123);
    EXPECT_EQ(Pixel(101, 101), SmallSkinColour(c.left)) << c.state;
    // x 101 lies in the left end piece and x 110 already in the stretched middle; the caption is
    // looked for between 120 and 180, clear of both ends.
    EXPECT_EQ(Pixel(110, 101), SmallSkinColour(c.middle)) << c.state;
    EXPECT_TRUE(Shows(c.caption, 120, 102, 180, 117)) << c.state;
    EXPECT_EQ(tavixunit::TextColour(), MakeColour(4, 210, 4));
  }
  // Pressed, the caption sits one pixel to the right: the black pixels of a pressed button match
  // those of a button at rest one pixel further right.
  SetSkinColour(kColourButtonTextSkin, 0);
  // Only black or not black is kept, because the two buttons have different pictures behind the
  // caption and their full colours would never match.
  const auto black_pixels = [] {
    std::vector<bool> black;
    for (uint32_t pixel : Area(140, 102, 160, 117)) black.push_back(pixel == 0);
    return black;
  };
  tavixunit::FillScreen(kScreen);
  DrawCaptionButton("1", "I", 101, 100, 201, 123);
  const std::vector<bool> rest = black_pixels();
  tavixunit::FillScreen(kScreen);
  DrawCaptionButton("3", "I", 100, 100, 200, 123);
  EXPECT_EQ(rest, black_pixels());
}

TEST_F(ControlsTest, PictureButtonShowsItsTwoPictures) {
  // State "1" shows the picture with suffix 0, "2" to "4" the one with suffix 1, and other states
  // draw nothing at all.
  const struct {
    const char* state;
    uint32_t colour;
  } cases[] = {{"1", SmallSkinColour("save0")},
               {"2", SmallSkinColour("save1")},
               {"3", SmallSkinColour("save1")},
               {"4", SmallSkinColour("save1")},
               {"0", kScreen},
               {"", kScreen}};
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    DrawPictureButton(c.state, "save", 100, 100);
    EXPECT_EQ(Pixel(103, 103), c.colour) << c.state;
  }
}

// ---- Drop-downs and lists ----------------------------------------------------------------------

TEST_F(ControlsTest, DropDownShowsTheChosenLineOrError) {
  // The value is a line number counted from 1. A number outside the list, or text that is no
  // number, shows the word "Error" instead of the nearest line. The expected drawing is a one-line
  // list holding the word that should appear.
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {{"2", "green"}, {"1", "red"}, {"3", "blue"}, {"4", "Error"}, {"0", "Error"}, {"x", "Error"}};
  for (const auto& c : cases) {
    ExpectSameDrawing([&] { DrawDropDown(c.value, "red,green,blue", 100, 100, 300, 0); },
                      [&] { DrawDropDown("1", c.shown, 100, 100, 300, 0); }, 95, 95, 305, 130);
  }
  // A 26th line is never shown, even where the list has one.
  std::string long_list = "l1";
  for (int32_t i = 2; i <= 30; ++i) long_list += "," + std::string("l") + std::to_string(i);
  ExpectSameDrawing([&] { DrawDropDown("26", long_list, 100, 100, 300, 0); },
                    [&] { DrawDropDown("1", "Error", 100, 100, 300, 0); }, 95, 95, 305, 130);
}

// A character is taken while the width before it is below the limit; if some are left over, the
// last two taken become dots. At width 22 the starts 0, 7, 14 and 21 are below it, so four are
// taken and "aa.." results. At width 8 only two are taken, and they stay as "aa" without dots.
TEST(FitText, CutsToTheWidthWithTwoDots) {
  const struct {
    const char* text;
    int32_t width;
    const char* fitted;
  } cases[] = {
      {"aaaaaaaaaa", 20, "a.."},  // 0, 7, 14 below 20: three taken
      {"aaaaaaaaaa", 21, "a.."},  // 21 is not below 21
      {"aaaaaaaaaa", 22, "aa.."}, {"aaa", 100, "aaa"}, {"aaa", 0, ""}, {"aaaa", 8, "aa"}, {"", 50, ""},
  };
  // This test stands outside the fixture, so it makes its own window and selects the same font to
  // get the 7-pixel "a".
  tavixunit::testing::ResetHeadless();
  tavixunit::CreateMainWindow("t", 1000, 760, 0);
  tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
  for (const auto& c : cases) EXPECT_EQ(FitText(c.text, c.width), c.fitted) << c.text << " " << c.width;
}

// Adds a four-line list to the control fixture. Results count from 1; Escape or a click outside
// gives 0, and Enter above the list gives -1.
class PopupTest : public ControlsTest {
 protected:
  const std::vector<std::string> entries_{"one", "two", "three", "four"};
  // The list at (100, 100): entry i covers rows 100 + 15 (i - 1) .. 100 + 15 i - 1.
  int32_t Run() { return PopupList(100, 100, 4, entries_); }
};

TEST_F(PopupTest, KeysAndClicksChoose) {
  using tavixunit::testing::PushClick;
  using tavixunit::testing::PushKey;
  using tavixunit::testing::SetPointer;
  // The pointer's row decides the first selection: y 133 is 33 pixels down, 33 / 15 = 2, hence
  // entry 3. Up with nothing selected goes to the last entry, and Down on the last wraps to the
  // first. Enter reports the row under the pointer even past the list: y 177 gives 77 / 15 = 5,
  // hence 6 with only four entries.
  const struct {
    const char* what;
    int32_t pointer_y;
    std::vector<int32_t> keys;
    int32_t chosen;
  } cases[] = {
      {"Enter above the list", 50, {kVkEnter}, -1},
      {"Enter over entry 3", 100 + 2 * 15 + 3, {kVkEnter}, 3},
      {"Space over entry 1", 101, {32}, 1},
      {"Up with nothing selected", 50, {kVkUp, kVkEnter}, 4},
      {"Down on the last", 100 + 3 * 15 + 1, {kVkDown, kVkEnter}, 1},
      {"Down twice from entry 2", 100 + 15 + 1, {kVkDown, kVkDown, kVkEnter}, 4},
      {"Escape", 101, {kVkEscape}, 0},
      {"Enter below the last entry", 100 + 5 * 15 + 2, {kVkEnter}, 6},
  };
  for (const auto& c : cases) {
    // Pointer and keys are set before Run, which has to find them waiting. The keys of each case
    // end in Enter, Space or Escape, which closes the list; without one the list would have
    // nothing to end it.
    SetPointer(120, c.pointer_y);
    for (int32_t key : c.keys) PushKey(key);
    EXPECT_EQ(Run(), c.chosen) << c.what;
  }
  PushClick(105, 100 + 15 + 2);
  EXPECT_EQ(Run(), 2);
  PushClick(500, 500);
  EXPECT_EQ(Run(), 0);
  // Only 10 pixels above the first row and still outside: a click there gives 0, not the -1 that
  // Enter gives above the list.
  PushClick(120, 90);
  EXPECT_EQ(Run(), 0);
}

// A drop-down's list is as wide as its field: a click near the field's right edge takes the line.
TEST_F(PopupTest, ListReachesTheFieldsRightEdge) {
  // With 400 as the last argument, x 395 counts as inside and y 117 falls in the second row. The
  // same click without that argument misses the list and closes it.
  tavixunit::testing::PushClick(395, 100 + 15 + 2);
  EXPECT_EQ(PopupList(100, 100, 4, entries_, 400), 2);
  tavixunit::testing::PushClick(395, 100 + 15 + 2);
  EXPECT_EQ(Run(), 0) << "without a field the list is as wide as its widest line";
}

TEST_F(PopupTest, RestoresTheWindowAndKeepsTheListOnIt) {
  tavixunit::SetTextColour(MakeColour(7, 8, 9));
  // The whole window is kept, so a pixel the list leaves changed anywhere fails the comparison.
  const std::vector<uint32_t> before = Area(0, 0, 999, 759);
  tavixunit::testing::SetPointer(990, 750);
  tavixunit::testing::PushKey(kVkEscape);
  // Four rows of 15 need 60 pixels, but only 10 are left below y 750, so the list cannot simply
  // open downwards from the given point.
  EXPECT_EQ(PopupList(990, 750, 4, entries_), 0);
  EXPECT_EQ(before, Area(0, 0, 999, 759));
  EXPECT_EQ(tavixunit::TextColour(), MakeColour(7, 8, 9));
}

TEST_F(PopupTest, DropDownOffersAtMostTwentyFiveLines) {
  std::string list = "l1";
  for (int32_t i = 2; i <= 40; ++i) list += ",l" + std::to_string(i);
  // The pointer is above the list, so nothing is selected at first and Up jumps to the last line.
  // The number returned is therefore the number of lines offered: 25 out of 40, and 2 for the
  // short list.
  tavixunit::testing::SetPointer(0, 0);
  // Each poll passes one event: the drain of the button reports takes the first one.
  const auto choose_last = [] {
    tavixunit::testing::PushKeyUp(kVkA);
    tavixunit::testing::PushKey(kVkUp);
    tavixunit::testing::PushKey(kVkEnter);
  };
  choose_last();
  EXPECT_EQ(OpenDropDown(list, 100, 10), "25");
  choose_last();
  EXPECT_EQ(OpenDropDown("a,b", 100, 10), "2");
}

}  // namespace
}  // namespace tavixgui
