// Text box editing: one key applied to a text, clipboard text made fit for one line, the view of
// a scrolling line, and both editors driven by scripted keys and clicks in English and Greek.

#include <cctype>
#include <string>
#include <vector>

#include "gui/environment/environment.h"
#include "gui/objects/gui_state.h"
#include "gui/text/text_memory.h"
#include "platform/services.h"
#include "platform/text.h"
#include "text_edit_fixture.h"

namespace tavixgui::testing {
namespace {

using tavixunit::kVkBackspace;
using tavixunit::kVkControl;
using tavixunit::kVkDelete;
using tavixunit::kVkEnd;
using tavixunit::kVkEnter;
using tavixunit::kVkEscape;
using tavixunit::kVkF1;
using tavixunit::kVkF5;
using tavixunit::kVkHome;
using tavixunit::kVkLeft;
using tavixunit::kVkRight;
using tavixunit::kVkShift;
using tavixunit::kVkTab;

// Greek letters of code page 1253.
const std::string kAlpha = "\xE1";
const std::string kAlphaTonos = "\xDC";
const std::string kOmega = "\xF9";
const std::string kPsi = "\xF8";
const std::string kChi = "\xF7";
const std::string kFinalSigma = "\xF2";

// ---- One key -------------------------------------------------------------------------------------

TEST(EditTextKey, InsertsAndRemovesAtThePosition) {
  const struct {
    const char* text;
    const char* key;
    int32_t p;
    const char* expected;
    bool redraw;
  } cases[] = {
      {"abc", "x", 0, "xabc", false},        {"abc", "x", 3, "abcx", false},
      {"abc", "x", 1, "axbc", false},        {"abc", "BACKSPACE", 2, "ac", true},
      {"abc", "backspace", 2, "ac", true},   {"abc", "DELETE", 1, "ac", true},
      {"abc", "Delete", 0, "bc", true},      {"abc", "DELETE", 3, "abc", false},
      {"abc", "BACKSPACE", 0, "abc", false}, {"a", "BACKSPACE", 1, "", true},
      {"a", "DELETE", 0, "", true},          {"", "DELETE", 0, "", false},    // nothing to remove on an empty text
      {"", "BACKSPACE", 0, "", false},       {"abc", "x", 9, "abcx", false},  // positions are clamped to the text
      {"abc", "x", -4, "xabc", false},       {"abc", "DELETE", 7, "abc", false},
      {"abc", "f5", 3, "abcf5", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditText(c.text, c.key, c.p), c.expected) << c.text << " " << c.key << " " << c.p;
    EXPECT_EQ(EditRedrawFlag(), c.redraw) << c.text << " " << c.key << " " << c.p;
  }
}

TEST(EditTextKey, ClipboardTextBecomesOneLine) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a\r\nb\tc", "a  b c"},
      {std::string("x\0y", 3), "xy"},
      {"\x01\x1B\x7F"
       "z",
       "z"},
      {"\x81\xAA\xD2\xFF"
       "q",
       "q"},  // bytes the code page leaves undefined
      {"\xE1\xDC\xD9 \xA2", "\xE1\xDC\xD9 \xA2"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLineText(c.in), c.out) << c.in;
}

// ---- The view of a line wider than its box -------------------------------------------------------

class TextViewTest : public TextEditTest {
 protected:
  void SetUp() override {
    TextEditTest::SetUp();
    a_ = tavixunit::TextWidth("a");
    star_ = tavixunit::TextWidth("*");
    EditorState& e = CurrentEditor();
    e = EditorState{};
    e.x1 = kBoxX;
    e.y1 = kBoxY;
    e.x2 = kBoxX + 100;
    e.y2 = kBoxY + 15;
  }
  static EditorState& E() { return CurrentEditor(); }
  int32_t a_ = 0;
  int32_t star_ = 0;
};

TEST_F(TextViewTest, RangeWidthCountsTheCharactersInRange) {
  const struct {
    bool password;
    int32_t first;
    int32_t last;
    int32_t chars;  // characters counted, each "a" wide (or "*" wide in a password box)
  } cases[] = {
      {false, 1, 3, 3}, {false, 0, 2, 2}, {false, 2, 99, 4}, {false, 4, 3, 0},
      {false, 6, 9, 0}, {true, 1, 5, 5},  {true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    E().password = c.password;
    EXPECT_EQ(RangeWidth("aaaaa", c.first, c.last), c.chars * (c.password ? star_ : a_))
        << c.first << ".." << c.last << (c.password ? " password" : "");
  }
}

TEST_F(TextViewTest, InitViewShowsWhatFitsAndPutsTheCursorBeforeTheFirstHidden) {
  const std::string text(20, 'a');
  InitView(text, 20 * a_);
  EXPECT_EQ(E().view_end, 20);
  EXPECT_EQ(E().cursor, 20);
  // 5 widths of room: the fifth character reaches the edge and is the last one shown.
  InitView(text, 5 * a_);
  EXPECT_EQ(E().view_end, 5);
  EXPECT_EQ(E().cursor, 4);
  E().password = true;
  InitView(text, 5 * star_ + 1);
  EXPECT_EQ(E().view_end, 6);
}

TEST_F(TextViewTest, FittingTheViewToEitherEnd) {
  E().text = std::string(30, 'a');
  E().view_end = 30;
  FitViewStart(10 * a_);  // nine fit, the tenth is shown cut
  EXPECT_EQ(E().view_start, 21);
  E().view_end = 0;
  FitViewStart(10 * a_);
  EXPECT_EQ(E().view_start, 0);

  E().view_start = 0;
  E().view_end = 5;
  FitViewEnd(10 * a_);  // the place before the first character takes no room
  EXPECT_EQ(E().view_end, 10);
  E().view_start = 25;
  FitViewEnd(10 * a_);
  EXPECT_EQ(E().view_end, 30);  // never past the text
}

TEST_F(TextViewTest, ScrollingFollowsTheCursorBothWays) {
  E().text = std::string(60, 'a');
  E().usable = 10 * a_;
  E().view_start = 0;
  E().view_end = 10;
  E().cursor = 40;
  EXPECT_TRUE(EnsureCursorVisible(E().text));
  EXPECT_GE(E().view_end, 40);
  EXPECT_LE(E().view_start, 40);
  E().cursor = 2;
  EXPECT_TRUE(EnsureCursorVisible(E().text));
  EXPECT_LE(E().view_start, 2);
  E().cursor = 99;  // cut back to the text
  EnsureCursorVisible(E().text);
  EXPECT_EQ(E().cursor, 60);
  EXPECT_FALSE(EnsureCursorVisible(""));
  EXPECT_EQ(E().cursor, 0);
  EXPECT_EQ(E().view_end, 0);
}

TEST_F(TextViewTest, WordJumpsStopAtBlanks) {
  E().text = "one two three";
  const struct {
    bool right;
    int32_t from;
    int32_t to;
  } cases[] = {
      {false, 13, 8}, {false, 8, 4}, {false, 4, 0}, {false, 1, 0},
      {true, 0, 4},   {true, 4, 8},  {true, 8, 14},  // one past the end; the view cuts it back
  };
  for (const auto& c : cases) {
    E().cursor = c.from;
    c.right ? WordRight() : WordLeft();
    EXPECT_EQ(E().cursor, c.to) << (c.right ? "right from " : "left from ") << c.from;
  }
}

TEST_F(TextViewTest, CursorBlinksByPollCountAndNeverDividesByZero) {
  const uint32_t text = SkinColour(kColourTextboxText);
  const uint32_t in = SkinColour(kColourTextboxIn);
  ASSERT_NE(text, in);
  const int32_t x = kBoxX + 10;
  const struct {
    int32_t blink;
    uint8_t idle_before;
    uint32_t expected;  // the cursor's pixel after one more poll
  } cases[] = {
      {220, 109, in},                      // hidden at half the period
      {220, 219, text},                    // shown at the period
      {220, 255, text},                    // and at 0 after the count wraps
      {220, 5, kScreen}, {0, 0, kScreen},  // no blinking: the cursor stays as it is
      {1, 0, kScreen},
  };
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    E().blink = c.blink;
    E().idle = c.idle_before;
    CountIdlePoll(x);
    EXPECT_EQ(Pixel(x, kBoxY + 5), c.expected) << c.blink << " " << int{c.idle_before};
  }
}

TEST_F(TextViewTest, LatchesDropAfterALongWaitOnlyWhenShown) {
  const struct {
    uint8_t idle;
    bool shown;
    bool kept;
  } cases[] = {{10, true, true}, {11, true, false}, {200, false, true}};
  for (const auto& c : cases) {
    E().latch_polls = 11;
    E().idle = c.idle;
    E().indicator_shown = c.shown;
    E().shift = E().control = E().alt = true;
    ExpireLatches();
    EXPECT_EQ(E().shift && E().control && E().alt, c.kept) << int{c.idle};
  }
}

// ---- Both editors --------------------------------------------------------------------------------

struct EditCase {
  const char* what;
  const char* initial;
  void (*script)();
  const char* advanced;  // the result in the advanced editor
  const char* basic;     // and in the basic one
};

void TypeAndEnter(const std::string& keys) {
  TextEditTest::Type(keys);
  ts::PushKeyDown(kVkEnter);
}

TEST_F(TextEditTest, KeysInBothEditors) {
  const EditCase cases[] = {
      {"typing appends", "abc", [] { TypeAndEnter("x"); }, "abcx", "abcx"},
      {"left arrow then a key", "abc",
       [] {
         Arrow(kVkLeft);
         TypeAndEnter("x");
       },
       "abxc", "abcx"},
      {"backspace", "abc",
       [] {
         Key(kVkBackspace);
         TypeAndEnter("");
       },
       "ab", "ab"},
      {"delete before the last", "abc",
       [] {
         Arrow(kVkLeft);
         Key(kVkDelete);
         TypeAndEnter("");
       },
       "ab", "abc"},
      {"delete at the end", "abc",
       [] {
         Key(kVkDelete);
         TypeAndEnter("");
       },
       "abc", "abc"},
      {"function keys type their names", "",
       [] {
         Key(kVkF5);
         TypeAndEnter("");
       },
       "f5", "f5"},
      {"home and end do nothing", "ab",
       [] {
         Key(kVkHome);
         Key(kVkEnd);
         TypeAndEnter("c");
       },
       "abc", "abc"},
      {"shift gives the shifted character while it is down", "",
       [] {
         WithShift("1");
         WithShift("a");
         TypeAndEnter("b");
       },
       "!Ab", "!Ab"},
      {"escape gives the first text back", "abc",
       [] {
         Type("xyz");
         Key(kVkBackspace);
         Key(kVkEscape);
       },
       "abc", "abc"},
      {"backspace on an empty box", "",
       [] {
         Key(kVkBackspace);
         Key(kVkDelete);
         TypeAndEnter("q");
       },
       "q", "q"},
      {"control and right arrow jump a word", "one two",
       [] {
         Arrow(kVkLeft);
         Arrow(kVkLeft);
         Arrow(kVkLeft);
         Arrow(kVkLeft);
         Arrow(kVkLeft);
         Arrow(kVkLeft);
         Key(kVkControl);
         Arrow(kVkRight);
         TypeAndEnter("x");
       },
       "one xtwo", ""},  // the basic editor keeps the latch past the arrow, so x cuts
  };
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    const bool advanced = mode == KeyboardField::kAdvanced;
    for (const EditCase& c : cases) {
      SetKeyboardFieldMode(mode);
      c.script();
      EXPECT_EQ(Edit(c.initial), advanced ? c.advanced : c.basic) << c.what << (advanced ? "" : " (basic)");
      EXPECT_EQ(ts::QueuedEvents(), 0u) << c.what;
      ts::PushButton(1, false);
    }
  }
}

// F1 in a box switches the language and shows its flag in the lower right corner, as on the
// board; the text is untouched.
TEST_F(TextEditTest, F1ShowsTheFlagOfTheLanguageItSwitchedTo) {
  const int32_t flag_x = 1000 - 40 + 2;
  const int32_t flag_y = 760 - 20 + 2;
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    SetKeyboardFieldMode(mode);
    tavixunit::SetKeyboardLanguage("greek");
    for (const char* flag : {"uk", "gr"}) {
      tavixunit::FillScreen(kScreen);
      Key(kVkF1);
      Key(kVkEnter);
      EXPECT_EQ(Edit("name"), "name") << flag;
      EXPECT_EQ(tavixunit::UpperCase(tavixunit::KeyboardLanguage()), std::string(flag) == "uk" ? "ENGLISH" : "GREEK")
          << flag;
      EXPECT_EQ(Pixel(flag_x, flag_y), velmora_test::SmallSkinColour(flag)) << flag;
      ts::PushButton(1, false);
    }
  }
}

TEST_F(TextEditTest, CapsLockTypesCapitals) {
  ts::SetCapsLock(true);
  TypeAndEnter("ab");
  EXPECT_EQ(Edit(""), "AB");
}

TEST_F(TextEditTest, GreekWithTonosAndTheControlLetters) {
  const struct {
    const char* what;
    void (*script)();
    std::string expected;
  } cases[] = {
      {"letters", [] { TypeAndEnter("aw"); }, kAlpha + kFinalSigma},
      {"tonos on the next vowel",
       [] {
         Type(";");
         TypeAndEnter("a");
       },
       kAlphaTonos},
      {"q is the tonos key too",
       [] {
         Type("q");
         TypeAndEnter("a");
       },
       kAlphaTonos},
      {"two tonos keys give an apostrophe",
       [] {
         Type(";");
         TypeAndEnter(";");
       },
       "'"},
      {"shift and the tonos key give a colon",
       [] {
         WithShift(";");
         TypeAndEnter("");
       },
       ":"},
      // Omega, psi and chi sit on V, C and X: without Control they are letters.
      {"omega psi chi are letters", [] { TypeAndEnter("vcx"); }, kOmega + kPsi + kChi},
      {"control and chi cut, control and omega paste",
       [] {
         Type("b");
         Key(kVkControl);
         Type("x");
         Type("a");
         Key(kVkControl);
         TypeAndEnter("v");
       },
       kAlpha + "\xE2"},
  };
  for (const auto& c : cases) {
    tavixunit::SetKeyboardLanguage("greek");
    c.script();
    EXPECT_EQ(Edit(""), c.expected) << c.what;
    ts::PushButton(1, false);
  }
}

// ---- Clipboard -----------------------------------------------------------------------------------

TEST_F(TextEditTest, ControlLettersCutCopyAndPasteTheWholeText) {
  const struct {
    const char* what;
    const char* clipboard;
    void (*script)();
    const char* text;
    const char* clipboard_after;
  } cases[] = {
      {"copy then paste at the cursor", "",
       [] {
         Arrow(kVkLeft);
         Key(kVkControl);
         Type("c");
         Key(kVkControl);
         TypeAndEnter("v");
       },
       "ababc"
       "c",
       "abc"},
      {"cut takes the whole text", "old",
       [] {
         Arrow(kVkLeft);
         Key(kVkControl);
         TypeAndEnter("x");
       },
       "", "abc"},
      {"paste starts from the GUI clipboard", "12",
       [] {
         Key(kVkControl);
         TypeAndEnter("v");
       },
       "abc12", "12"},
      // Pasted text is always text, even when it reads like a key name.
      {"a pasted key name is inserted", "delete",
       [] {
         Key(kVkControl);
         TypeAndEnter("v");
       },
       "abcdelete", "delete"},
      {"a pasted enter does not end the edit", "enter",
       [] {
         Key(kVkControl);
         Type("v");
         TypeAndEnter("z");
       },
       "abcenterz", "enter"},
      {"line breaks and control bytes", "1\r\n2\t3\x07",
       [] {
         Key(kVkControl);
         TypeAndEnter("v");
       },
       "abc1  2 3", "1\r\n2\t3\x07"},
  };
  for (const auto& c : cases) {
    SetGuiClipboard(c.clipboard);
    c.script();
    EXPECT_EQ(Edit("abc"), c.text) << c.what;
    EXPECT_EQ(GuiClipboard(), c.clipboard_after) << c.what;
    ts::PushButton(1, false);
  }
}

TEST_F(TextEditTest, WhatIsTypedAfterACutShows) {
  // A line typed until it scrolls, cut, then one key: it must be drawn at the box's left.
  tavixunit::FillScreen(kScreen);
  Type(std::string(60, 'm'));
  Key(kVkControl);
  Type("x");
  TypeAndEnter("w");
  EXPECT_EQ(Edit(""), "w");
  EXPECT_TRUE(TextColourIn(kBoxX, kBoxX + 12));
}

TEST_F(TextEditTest, PasswordBoxesShowStarsAndKeepTheirTextToThemselves) {
  SetGuiClipboard("outside");
  Type("pw");
  Key(kVkControl);
  Type("c");
  Key(kVkControl);
  Type("x");
  Key(kVkControl);
  TypeAndEnter("v");
  // Copy and cut do nothing here; pasting works.
  EXPECT_EQ(Edit("", true), "pwoutside");
  EXPECT_EQ(GuiClipboard(), "outside");
  EXPECT_EQ(ts::ClipboardUtf8(), "");
  // Nine stars: the box shows no letter shapes, only star widths.
  EXPECT_TRUE(TextColourIn(kBoxX, kBoxX + 9 * tavixunit::TextWidth("*")));
  EXPECT_FALSE(TextColourIn(kBoxX + 9 * tavixunit::TextWidth("*") + 1, kBoxX + 100));
}

TEST_F(TextEditTest, PastingPastTheLimitKeepsTheBoxBounded) {
  std::string huge;
  for (int32_t i = 0; i < 64 * 1024; ++i) huge += static_cast<char>(i % 40 == 0 ? '\n' : 'a' + i % 26);
  SetGuiClipboard(huge);
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    SetKeyboardFieldMode(mode);
    Key(kVkControl);
    Type("v");
    Key(kVkControl);
    Type("v");
    TypeAndEnter("z");
    const std::string text = Edit("start");
    EXPECT_LE(text.size(), static_cast<size_t>(kTextBoxTextLimit));
    EXPECT_EQ(text.substr(0, 5), "start");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    ts::PushButton(1, false);
  }
  // A longer text handed in is kept whole; typing adds nothing to it.
  TypeAndEnter("z");
  SetKeyboardFieldMode(KeyboardField::kAdvanced);
  EXPECT_EQ(Edit(std::string(2000, 'k')), std::string(2000, 'k'));
}

TEST_F(TextEditTest, BasicBoxTakesOnlyWhatFits) {
  SetKeyboardFieldMode(KeyboardField::kBasic);
  // A character goes in while the text with it stays 2 pixels short of the width.
  const int32_t a = tavixunit::TextWidth("a");
  const int32_t width = 10 * a;
  TypeAndEnter(std::string(30, 'a'));
  EXPECT_EQ(Edit("", false, width), std::string(static_cast<size_t>((width - 3) / a), 'a'));
}

// ---- Pointer -------------------------------------------------------------------------------------

TEST_F(TextEditTest, ClicksPlaceTheCursorOrEndTheEdit) {
  const int32_t a = tavixunit::TextWidth("a");
  const struct {
    const char* what;
    int32_t x;
    int32_t y;
    const char* expected;
  } cases[] = {
      // A click in the cell of a character puts the cursor after the next one.
      {"first cell", kBoxX, kBoxY + 3, "axbcd"},
      {"second cell", kBoxX + a + 1, kBoxY + 3, "abxcd"},
      {"past the end", kBoxX + 4 * a + 1, kBoxY + 3, "abcdx"},  // clamped to the text
      {"far right in the box", kBoxX + kBoxWidth - 20, kBoxY + 3, "abcdx"},
  };
  for (const auto& c : cases) {
    Press(c.x, c.y);
    TypeAndEnter("x");
    EXPECT_EQ(Edit("abcd"), c.expected) << c.what;
    ts::PushButton(1, false);
  }
  // A click outside ends the edit like Enter and keeps the text, in both editors.
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    SetKeyboardFieldMode(mode);
    Type("q");
    Press(kBoxX, kBoxY + 100);
    EXPECT_EQ(Edit("abcd"), "abcdq");
    ts::PushButton(1, false);
  }
}

TEST_F(TextEditTest, ContextMenuByRightClickAndByTheMenuKey) {
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    SetKeyboardFieldMode(mode);
    Press(kBoxX + 5, kBoxY + 5, 3);
    ChooseMenuEntry(7);  // flip
    TypeAndEnter("x");
    EXPECT_EQ(Edit("abc"), "cbax");
    ts::PushButton(1, false);

    OpenMenuWithKey();
    ChooseMenuEntry(5);  // upcase
    TypeAndEnter("");
    EXPECT_EQ(Edit("ab" + kAlpha), "AB\xC1");
    ts::PushButton(1, false);
  }
}

TEST_F(TextEditTest, TabMovesTheFocusAndEscapeRestores) {
  CreateObject("first", "BUTTONC", "One", "", "", "", 10, 10, 80, 30);
  CreateObject("second", "BUTTONC", "Two", "", "", "", 10, 50, 80, 70);
  const std::string before = FocusedName();
  Type("x");
  Key(kVkTab);
  EXPECT_EQ(Edit("a"), "ax");
  EXPECT_EQ(FocusedName(), before == "first" ? "second" : "first");
  Type("x");
  Key(kVkEscape);
  ts::PushButton(1, false);
  EXPECT_EQ(Edit("a"), "a");
  EXPECT_EQ(FocusedName(), before == "first" ? "second" : "first");
}

// ---- Completion ----------------------------------------------------------------------------------

TEST_F(TextEditTest, BasicEditorOffersTheMemorysCompletion) {
  SetKeyboardFieldMode(KeyboardField::kBasic);
  TextMemory("ADD", "Hello world");
  TextMemory("ADD", "abcbackspace");
  const struct {
    const char* what;
    const char* initial;
    void (*script)();
    const char* expected;
  } cases[] = {
      {"enter takes it", "say he",
       [] {
         TypeAndEnter("");
         TypeAndEnter("");
       },
       "say hello world"},
      {"a key types on", "say he", [] { TypeAndEnter("x"); }, "say hex"},
      {"a long key is swallowed and the wait goes on", "say he",
       [] {
         Arrow(kVkRight);
         TypeAndEnter("");
       },
       "say he"},
      {"a completion that reads like a key is text", "abc",
       [] {
         TypeAndEnter("");
         TypeAndEnter("");
       },
       "abcbackspace"},
  };
  for (const auto& c : cases) {
    c.script();
    EXPECT_EQ(Edit(c.initial), c.expected) << c.what;
    EXPECT_EQ(ts::QueuedEvents(), 0u) << c.what;
    ts::PushButton(1, false);
  }
  // Password boxes offer nothing.
  TypeAndEnter("");
  EXPECT_EQ(Edit("say he", true), "say he");
}

// Setting 5 is read where the fast text uses it: a change reaches the next suggestion at once,
// without a text box started in between, and the GUI reset brings back its default.
TEST_F(TextEditTest, FastTextReadsSettingFiveAtEverySuggestion) {
  TextMemory("ADD", "hello world");
  EXPECT_EQ(FastTextSuggest("he"), "");  // shorter than the default threshold 3
  SetGuiSetting(kSettingFastTextThreshold, 2);
  EXPECT_EQ(GuiSetting(kSettingFastTextThreshold), 2);
  EXPECT_EQ(FastTextSuggest("he"), "llo world");
  SetGuiSetting(kSettingFastTextThreshold, 9);
  EXPECT_EQ(FastTextSuggest("hello"), "");
  ResetGuiEnvironmentState();
  EXPECT_EQ(GuiSetting(kSettingFastTextThreshold), 3);
  EXPECT_EQ(FastTextSuggest("hel"), "lo world");
}

// ---- Context menu and modifier display -----------------------------------------------------------

TEST_F(TextEditTest, MenuEntries) {
  const struct {
    int32_t entry;  // 0: Escape
    bool password;
    const char* text;
    const char* clipboard;
    const char* system;
  } cases[] = {
      {1, false, "", "abc", "abc"},  {2, false, "abc", "abc", "abc"}, {3, false, "clip", "clip", ""},
      {4, false, "", "clip", ""},    {5, false, "ABC", "clip", ""},   {6, false, "abc", "clip", ""},
      {7, false, "cba", "clip", ""}, {8, false, "abc", "clip", ""},   {9, false, "abc", "clip", ""},
      {0, false, "abc", "clip", ""}, {1, true, "abc", "clip", ""},    {2, true, "abc", "clip", ""},
      {3, true, "clip", "clip", ""}, {4, true, "", "clip", ""},
  };
  for (const auto& c : cases) {
    tavixunit::PutClipboardText("");
    ts::SetPointer(201, 201);  // over the list's first entry
    SetEditorClipboard("clip");
    CurrentEditor().password = c.password;
    if (c.entry == 0) {
      ts::PushKey(kVkEscape);
      Pad(1);
    } else {
      ChooseMenuEntry(c.entry);
    }
    EXPECT_EQ(TextBoxMenu(200, 200, "abc"), c.text) << c.entry << (c.password ? " password" : "");
    EXPECT_EQ(EditorClipboard(), c.clipboard) << c.entry;
    EXPECT_EQ(ts::ClipboardUtf8(), c.system) << c.entry;
  }
}

// Pictures of the modifier keys, 6 pixels wide for "+" and 20 for each key.
const struct ModifierPart {
  const char* name;
  int32_t width;
  uint32_t colour;
} kModifierParts[] = {{"guiplus", 6, tavixunit::MakeColour(1, 200, 1)},
                      {"guishift", 20, tavixunit::MakeColour(2, 200, 2)},
                      {"guialt", 20, tavixunit::MakeColour(3, 200, 3)},
                      {"guicontrol", 20, tavixunit::MakeColour(4, 200, 4)}};

void RegisterModifierPictures() {
  int32_t x = 1;
  for (const ModifierPart& p : kModifierParts) {
    for (int32_t dx = 1; dx <= p.width; ++dx) {
      for (int32_t dy = 1; dy <= 10; ++dy) qim::SetStorePixel(x + dx, 400 + dy, p.colour);
    }
    qim::RegisterPicture(p.name, x, 400, x + p.width, 410);  // as the small skin registers its parts
    x += p.width + 2;
  }
}

TEST_F(TextEditTest, ModifierDisplayDrawsLatchedKeysRightToLeft) {
  const auto& parts = kModifierParts;
  RegisterModifierPictures();
  const int32_t plus = qim::PictureProperty("guiplus", "SIZEX");
  const int32_t key = qim::PictureProperty("guishift", "SIZEX");
  const int32_t y = 760 - 17 + 2;
  const int32_t right = 1000 - 50;
  // Shift and Control: "+" then shift just left of it, then "+" and control further left. A
  // picture drawn at x covers x + 1 .. x + SIZEX + 1, so each key covers its "+"'s first column.
  ModifierIndicator(1, true, true, false, "SHIFT");
  EXPECT_EQ(Pixel(right - plus - 3 + 2, y), parts[0].colour);
  EXPECT_EQ(Pixel(right - plus - 3 - key + 1, y), parts[1].colour);
  EXPECT_EQ(Pixel(right - 2 * (plus + 3) - key + 2, y), parts[0].colour);
  EXPECT_EQ(Pixel(right - 2 * (plus + 3) - 2 * key + 1, y), parts[3].colour);
  // Erasing puts back what lay under the display.
  ModifierIndicator(-1, true, true, false, "");
  EXPECT_EQ(Pixel(right - plus - 3 + 1, y), kScreen);
  EXPECT_EQ(Pixel(right - 2 * (plus + 3) - 2 * key + 1, y), kScreen);
  // Nothing latched: nothing drawn, nothing erased.
  tavixunit::FillScreen(kScreen);
  ModifierIndicator(1, false, false, false, "a");
  ModifierIndicator(-1, false, false, false, "a");
  EXPECT_EQ(Pixel(right - plus - 3 + 1, y), kScreen);
}

// ---- Typing ahead ---------------------------------------------------------------------------------

// "Kb" typed as the window system delivers it: a capital is Shift down, the key down and up, then
// Shift up. Each inner list is one keystroke; negative codes are releases.
std::vector<std::vector<int32_t>> Keystrokes(const std::string& text) {
  std::vector<std::vector<int32_t>> strokes;
  for (const char c : text) {
    const int32_t vk = TextEditTest::KeyOf(c);
    if (std::isupper(static_cast<unsigned char>(c))) {
      strokes.push_back({kVkShift, vk, -vk, -kVkShift});
    } else {
      strokes.push_back({vk, -vk});
    }
  }
  return strokes;
}

void PushStroke(const std::vector<int32_t>& stroke) {
  for (const int32_t vk : stroke) {
    if (vk > 0) ts::PushKeyDown(vk);
    if (vk < 0) ts::PushKeyUp(-vk);
  }
}

// Feeds the keystrokes and then Enter, one every `gap` pauses of the editor (0: all typed ahead
// before it starts), and gives what the box took. A stuck edit is ended by Escape.
std::string TypeAtGap(std::vector<std::vector<int32_t>> strokes, int32_t gap) {
  strokes.push_back({kVkEnter, -kVkEnter});
  size_t next = 0;
  int32_t pauses = 0;
  if (gap == 0) {
    for (; next < strokes.size(); ++next) PushStroke(strokes[next]);
  }
  ts::SetSleepHandler([&] {
    ++pauses;
    if (next < strokes.size() && gap > 0 && pauses % gap == 0) PushStroke(strokes[next++]);
    if (pauses == 100000) ts::PushKey(kVkEscape);
  });
  const std::string typed = TextEditTest::Edit("");
  ts::SetSleepHandler(nullptr);
  return typed;
}

// However fast the keys come, and however far ahead of the editor, each is shifted as it was
// typed: the Shift of a capital does not reach the small letter after it.
TEST_F(TextEditTest, TypingAtAnySpeedGivesTheTypedText) {
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    SetKeyboardFieldMode(mode);
    for (const int32_t gap : {0, 1, 2, 3, 5, 8, 13, 40}) {
      EXPECT_EQ(TypeAtGap(Keystrokes("KbKbKb"), gap), "KbKbKb")
          << "a keystroke every " << gap << " pauses" << (mode == KeyboardField::kBasic ? " (basic)" : "");
      ts::PushButton(1, false);
    }
  }
}

// The language of the start types English; the first F1 in a box switches to Greek.
TEST_F(TextEditTest, FirstF1AfterTheStartGivesGreek) {
  const std::string gamma = "\xE3";
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    Restart();
    SetKeyboardFieldMode(mode);
    ASSERT_EQ(tavixunit::KeyboardLanguage(), "");
    for (int32_t i = 0; i < 4; ++i) {
      Type("g");
      Key(kVkF1);
    }
    TypeAndEnter("g");
    EXPECT_EQ(Edit(""), "g" + gamma + "g" + gamma + "g") << (mode == KeyboardField::kBasic ? "basic" : "advanced");
  }
}

// The display of Shift and the key typed with it goes once the typing goes on or the key has been
// let go for the modifier timeout, and the window under it (its frame) shows again.
TEST_F(TextEditTest, ShiftDisplayGoesAndTheWindowUnderItComesBack) {
  constexpr uint32_t kFrame = tavixunit::MakeColour(90, 60, 30);
  const struct {
    const char* what;
    const char* typed;
    int32_t timeout;  // modifier timeout in polls
    bool shown;       // the display is still up a while after the keys
  } cases[] = {
      {"shown while nothing else comes", "K", 250, true},
      {"gone when the typing goes on", "Kb", 250, false},
      {"gone when let go for the timeout", "K", 11, false},
  };
  for (const KeyboardField mode : {KeyboardField::kAdvanced, KeyboardField::kBasic}) {
    for (const auto& c : cases) {
      Restart();
      RegisterModifierPictures();
      SetKeyboardFieldMode(mode);
      SetGuiSetting(kSettingLatchPolls, c.timeout);
      tavixunit::FillBox(0, 760 - 30, 1000, 760, kFrame, kFrame);  // the window's frame along its bottom
      const auto band_intact = [] {
        for (int32_t y = 760 - 17; y < 760; ++y) {
          for (int32_t x = 700; x < 1000; ++x) {
            if (Pixel(x, y) != kFrame) return false;
          }
        }
        return true;
      };
      for (const auto& stroke : Keystrokes(c.typed)) PushStroke(stroke);
      bool intact_while_editing = true;
      int32_t pauses = 0;
      ts::SetSleepHandler([&] {
        if (++pauses != 60) return;
        intact_while_editing = band_intact();
        ts::PushKey(kVkEnter);
      });
      const std::string typed = Edit("");
      ts::SetSleepHandler(nullptr);
      const char* where = mode == KeyboardField::kBasic ? " (basic)" : "";
      EXPECT_EQ(typed, c.typed) << c.what << where;
      EXPECT_EQ(intact_while_editing, !c.shown) << c.what << where;
      EXPECT_TRUE(band_intact()) << c.what << where << ": taken away at the end of the edit";
    }
  }
}

}  // namespace
}  // namespace tavixgui::testing
