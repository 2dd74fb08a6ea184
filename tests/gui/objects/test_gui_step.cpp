// The GUI step on scripted input: clicks by object type, the button press followed while held,
// keyboard activation, the hot keys, what a moving pointer does to keys and button reports,
// window activation, the drop-down's choice, the text box edit and the main window's drag.
#include <gtest/gtest.h>

#include "gui/environment/cursors.h"
#include "gui/objects/gui_state.h"
#include "gui/objects/text_edit.h"
#include "platform/text.h"
#include "step_fixture.h"

namespace tavixgui::testing {
namespace {

using tavixunit::MakeColour;

// A caption button at (100, 100) .. (144, 123).
class ButtonTest : public StepTest {
 protected:
  // The base set-up comes first, since it resets the GUI libraries, opens the window and registers
  // the skin the button is drawn from. The far corner is passed as 0, 0, so the button's size does
  // not come from these arguments.
  void SetUp() override {
    StepTest::SetUp();
    CreateObject("ok", "BUTTONC", "OK", "", "", "", 100, 100, 0, 0);
  }
};

TEST_F(ButtonTest, PressFollowsThePointerUntilTheButtonComesUp) {
  const Action off = Motion(300, 300);
  const Action on = Motion(110, 110);
  // Changes the held state without queueing a release message, so the step can notice it just by
  // asking for the button's state while it waits.
  const Action up_unseen = [] { ts::SetButtonHeld(1, false); };
  const Action focus_lost = [] { ts::SetInputFocus(false); };
  const struct {
    const char* what;
    std::vector<Action> script;
    const char* value;
  } cases[] = {
      {"released on it", {Release()}, "4"},
      {"moved off, released", {off, Release()}, "1"},
      {"moved off and back, released", {off, on, Release()}, "4"},
      {"released where the window never heard of it, on the button", {up_unseen}, "4"},
      {"moved off, released where the window never heard of it", {off, up_unseen}, "1"},
      {"another window took the keys", {focus_lost}, "1"},
  };
  // Value 4 means the press counted and 1 that it was given up; what decides is where the pointer
  // is when the hold ends. The last case takes the input focus away, so the focus is given back at
  // the top of the loop along with a fresh state.
  for (const auto& c : cases) {
    ts::SetInputFocus(true);
    SetObjectState("ok", 0);
    RestAt(110, 110);
    // The script is armed after RestAt, because the waits of those two steps would use up its
    // actions before the button is pressed. The press below then holds a single GuiStep until the
    // script has ended the hold.
    Script(c.script);
    ts::PushButton(1, true);
    GuiStep();
    EXPECT_EQ(GetObjectValue("ok"), c.value) << c.what;
    // A finished script shows that the step went on following the button to the last action and
    // did not return early.
    EXPECT_TRUE(ScriptDone()) << c.what;
    // A press that was given up still names the button as activated and focused, so the value
    // alone tells the two outcomes apart.
    EXPECT_EQ(ActivatedName(), "ok") << c.what;
    EXPECT_EQ(FocusedName(), "ok") << c.what;
  }
}

TEST_F(ButtonTest, SpaceOrEnterActivatesTheFocusedButtonWithoutTheMouse) {
  for (int32_t key : {kVkSpaceBar, kVkReturn}) {
    SetObjectState("ok", 0);
    // The pointer rests away from the button, so the key can reach it through the focus alone.
    RestAt(600, 600);
    ts::PushKey(key);
    // Read after RestAt, so that the idle waits of its steps do not count towards the 70.
    const uint64_t slept = ts::TotalSlept();
    GuiStep();
    EXPECT_EQ(GetObjectValue("ok"), "4") << key;
    EXPECT_GE(ts::TotalSlept() - slept, 70u) << "the pressed look shows first";
    // The step takes the request back once it is served; left set, it would activate the button
    // again on the next step.
    EXPECT_FALSE(CurrentGuiState().keyboard_activation);
  }
}

TEST_F(StepTest, HoverLookComesAndGoes) {
  CreateObject("c", "CHECKBOX", "1", "", "", "", 100, 100, 0, 0);
  RedrawAll();
  RestAt(105, 105);
  EXPECT_EQ(Pixel(105, 105), velmora_test::SmallSkinColour("chks2"));
  EXPECT_EQ(CurrentCursor(), CursorFile("SELECT"));
  EXPECT_EQ(ActivityMarkColour(), MakeColour(255, 0, 0));
  RestAt(600, 600);
  EXPECT_EQ(Pixel(105, 105), velmora_test::SmallSkinColour("chks1"));
  EXPECT_EQ(CurrentCursor(), CursorFile("ARROW"));
  EXPECT_EQ(ActivityMarkColour(), MakeColour(0, 255, 0));
  // The raw surface pixel is compared here, so the top byte is masked off. The place is 6 pixels
  // in from the right and bottom edges of the 1000 x 760 window, where the mark itself is drawn.
  EXPECT_EQ(ts::SurfacePixel(994, 754) & 0xFFFFFFu, 0x00FF00u);
}

// The second click brings the value back to 1, from 4 for a layer or icon and from 3 for a check
// box or the two buttons. A comment keeps its text as its value but is still reported as
// activated.
TEST_F(StepTest, ClicksChangeValuesByType) {
  const struct {
    const char* type;
    const char* caption;
    const char* first;
    const char* second;
  } cases[] = {
      {"LAYER", "1", "4", "1"},        {"CHECKBOX", "1", "3", "1"},       {"BUTTON", "1", "3", "1"},
      {"BUTTONQIM", "save", "3", "1"}, {"ICON", "label(star)", "4", "1"}, {"COMMENT", "text", "text", "text"},
  };
  for (const auto& c : cases) {
    ResetObjects(0);
    CreateObject("it", c.type, c.caption, "", "", "", 200, 200, 260, 240);
    RestAt(205, 205);
    ClickHere();
    EXPECT_EQ(GetObjectValue("it"), c.first) << c.type;
    EXPECT_EQ(ActivatedName(), "it") << c.type;
    // Without this the name left by the first click would satisfy the check after the second.
    ClearActivated();
    ClickHere();
    EXPECT_EQ(GetObjectValue("it"), c.second) << c.type;
    EXPECT_EQ(ActivatedName(), "it") << c.type << ": the program sees every click";
  }
}

// The press is sent with no release, so the 4 for button 1 shows that a layer answers to the press
// itself. Buttons 2 and 3 leave the value it was created with.
TEST_F(StepTest, OnlyALeftPressClicks) {
  const struct {
    int32_t button;
    const char* value;
  } cases[] = {{1, "4"}, {2, "1"}, {3, "1"}};
  for (const auto& c : cases) {
    ResetObjects(0);
    Layer("it", 200, 200, 260, 240);
    RestAt(205, 205);
    ts::PushButton(c.button, true);
    GuiStep();
    EXPECT_EQ(GetObjectValue("it"), c.value) << c.button;
  }
}

TEST_F(StepTest, MinimiseLayerMinimisesTheWindowOnlyWithWindowControls) {
  // The case without controls runs first: nothing in the loop restores the window, so a window
  // minimised earlier would spoil the check that it stays up.
  for (bool controls : {false, true}) {
    ResetObjects(0);
    Layer("wnd_minimize", 10, 10, 30, 30);
    CurrentGuiState().window_controls = controls;
    RestAt(15, 15);
    ClickHere();
    EXPECT_EQ(ts::WindowMinimized(), controls);
    // With window controls the click is spent on minimising and the value ends at 1; without them
    // the layer behaves as in any other click and goes to 4.
    EXPECT_EQ(GetObjectValue("wnd_minimize"), controls ? "1" : "4");
  }
}

TEST_F(StepTest, KeysWaitWhileThePointerMoves) {
  ts::PushMotion(400, 400);
  ts::PushKey(kVkLetterA);
  GuiStep();
  EXPECT_EQ(LastKey(), "");
  // The two events are the press and the release of the one key.
  EXPECT_EQ(ts::QueuedEvents(), 2u) << "the key is still waiting";
  GuiStep();
  EXPECT_EQ(tavixunit::UpperCase(LastKey()), "A");
}

TEST_F(StepTest, MovingOntoEmptySpaceDropsOneButtonReport) {
  Layer("it", 200, 200, 260, 240);
  const struct {
    int32_t x;
    const char* value;
  } cases[] = {{600, "1"}, {205, "4"}};
  for (const auto& c : cases) {
    SetObjectState("it", 0);
    // Both rounds start from empty space. Going on to (600, 600), empty as well, costs the press,
    // so the object stays at 1 even though the pointer is put on it before the later steps. Going
    // to (205, 205) lands on the object, and the press is kept.
    RestAt(700, 700);
    ts::SetPointer(c.x, c.x);  // moved without a motion report: the press is the next message
    ts::PushButton(1, true);
    GuiStep();
    ts::SetPointer(205, 205);
    GuiStep();
    GuiStep();
    EXPECT_EQ(GetObjectValue("it"), c.value) << c.x;
  }
}

// A quick hand: the pointer leaves one object and clicks another while the step waits, and the
// move and the click arrive together.
TEST_F(StepTest, AClickRightAfterAMoveGoesToWhereThePointerWent) {
  Layer("left", 200, 200, 260, 240);
  Layer("right", 400, 200, 460, 240);
  RestAt(205, 205);
  // One action queues all three messages, so they arrive within the same wait, while the step
  // still has the left object under the pointer.
  Script({[] {
    ts::PushMotion(405, 205);
    ts::PushButton(1, true);
    ts::PushButton(1, false);
  }});
  // Which step takes the click is left open: up to three may run, and the loop stops at the first
  // activation.
  for (int32_t i = 0; i < 3 && ActivatedName().empty(); ++i) GuiStep();
  EXPECT_EQ(ActivatedName(), "right");
  EXPECT_EQ(GetObjectValue("left"), "1");
  EXPECT_EQ(GetObjectValue("right"), "4");
}

// Six presses are queued. The first step uses up five: the F12 that opens the box, its two
// repeats, then A and B. The last A is left for the second step. A single box shows that the
// repeats do not ask again.
TEST_F(StepTest, F12AnsweredNoSwallowsRepeatsAndOneMoreKey) {
  RestAt(600, 600);
  // The answer is laid ready beforehand, because the box opens and is answered inside GuiStep.
  ts::AnswerMessageBoxes({kAnswerNo});
  for (int32_t key : {kVkF12Key, kVkF12Key, kVkF12Key, kVkLetterA, kVkLetterB}) ts::PushKeyDown(key);
  ts::PushKeyDown(kVkLetterA);
  GuiStep();
  ASSERT_EQ(ts::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(ts::MessageBoxesShown()[0].caption, "Closing TavixGUI application");
  EXPECT_EQ(LastKey(), "");
  GuiStep();
  EXPECT_EQ(tavixunit::UpperCase(LastKey()), "A") << "keys after the swallowed ones are read again";
  EXPECT_EQ(ts::QueuedEvents(), 0u);

  ts::AnswerMessageBoxes({kAnswerYes});
  ts::PushKeyDown(kVkF12Key);
  try {
    // The end of the program arrives here as an exception, so the line after this call is reached
    // just when the step returns normally, and that is the failure.
    GuiStep();
    ADD_FAILURE() << "F12 answered Yes must end the program";
  } catch (const ts::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

// The language of the start types English: the first F1 gives Greek, so no press is lost.
TEST_F(StepTest, F1SwitchesTheLanguageFirstToGreek) {
  RestAt(600, 600);
  for (const char* expected : {"greek", "english", "greek"}) {
    ts::PushKeyDown(kVkF1Key);
    GuiStep();
    EXPECT_EQ(tavixunit::KeyboardLanguage(), expected);
  }
}

TEST_F(StepTest, F2SwitchesTheTextBoxEditorAndSaysSo) {
  // The pointer is brought to rest first, since a step that sees it move leaves the keys waiting.
  RestAt(600, 600);
  const struct {
    KeyboardField mode;
    const char* text;
  } cases[] = {{KeyboardField::kBasic, "Keyboard field text set to basic mode"},
               {KeyboardField::kAdvanced, "Keyboard field text set to advanced mode"}};
  for (const auto& c : cases) {
    ts::PushKeyDown(kVkF2Key);
    GuiStep();
    EXPECT_EQ(KeyboardFieldMode(), c.mode);
    // The list of boxes grows over both presses, so the newest one is at the back.
    EXPECT_EQ(ts::MessageBoxesShown().back().text, c.text);
    EXPECT_EQ(ts::MessageBoxesShown().back().caption, "TavixGUI");
  }
}

TEST_F(StepTest, TabMovesTheFocusAndF5RedrawsEverything) {
  CreateObject("a", "CHECKBOX", "1", "", "", "", 10, 10, 0, 0);
  // Created with value 3, so its picture is chks3 once F5 draws it; until then its place shows the
  // bare screen colour.
  CreateObject("b", "CHECKBOX", "3", "", "", "", 40, 10, 0, 0);
  RestAt(600, 600);
  EXPECT_EQ(FocusedName(), "a");
  ts::PushKeyDown(kVkTab);
  GuiStep();
  EXPECT_EQ(FocusedName(), "b");
  EXPECT_EQ(Pixel(45, 15), kScreen) << "the step draws only what it touches";
  ts::PushKeyDown(kVkF5Key);
  GuiStep();
  EXPECT_EQ(Pixel(45, 15), velmora_test::SmallSkinColour("chks3"));
  EXPECT_EQ(ts::CursorShown(), "ARROW");
}

TEST_F(StepTest, ActivateFocusedNeedsANameThatExists) {
  Layer("it", 200, 200, 260, 240);
  for (const char* name : {"", "nobody"}) {
    ActivateFocused(name);
    EXPECT_FALSE(CurrentGuiState().keyboard_activation) << name;
  }
  ActivateFocused("it");
  EXPECT_TRUE(CurrentGuiState().keyboard_activation);
  // No input is queued and the pointer was not put on the layer: the request made by name is
  // enough for the step to activate it.
  GuiStep();
  EXPECT_EQ(GetObjectValue("it"), "4");
}

// The cases build on one another: w1 becomes active, then w2 takes over and w1's extra2 falls back
// to 0, then w2 is clicked again.
TEST_F(StepTest, WindowClicksMoveTheActiveWindowAndItsMark) {
  const int32_t first = CreateObject("w1", "WINDOW", "one", "", "", "", 100, 100, 400, 400);
  const int32_t second = CreateObject("w2", "WINDOW", "two", "", "", "", 500, 100, 800, 400);
  const struct {
    int32_t x;
    const char* active;
    uint32_t mark;
    int32_t extra_first;
    int32_t extra_second;
  } cases[] = {
      {200, "w1", MakeColour(255, 57, 240), 1, 0},
      {600, "w2", MakeColour(252, 255, 39), 0, 1},
      {610, "w2", MakeColour(255, 0, 0), 0, 1},  // the active window again: only the focus (the mark of the move)
  };
  for (const auto& c : cases) {
    RestAt(c.x, 300);
    ClickHere();
    EXPECT_EQ(CurrentGuiState().active_window, c.active) << c.x;
    EXPECT_EQ(ActivityMarkColour(), c.mark) << c.x;
    EXPECT_EQ(ObjectSlot(first).extra2, c.extra_first) << c.x;
    EXPECT_EQ(ObjectSlot(second).extra2, c.extra_second) << c.x;
    EXPECT_EQ(FocusedName(), c.active) << c.x;
  }
}

TEST_F(StepTest, DropDownKeepsItsChoiceWhenThePopupIsCancelled) {
  CreateObject("dd", "DROPDOWN", "a,b,c", "", "", "", 100, 100, 200, 0);
  // Set once for all the cases. The one that changes the value stands last, so those before it
  // still find 2.
  SetObjectProperty("dd", "VALUE", "2", 0);
  // Opened from the keyboard with the pointer resting where the popup's Enter looks; the popup
  // lists from y 117 (2 below the box), a line every 15 pixels.
  const struct {
    const char* what;
    int32_t pointer_y;
    int32_t key;
    const char* value;
  } cases[] = {
      {"Escape", 130, kVkEsc, "2"},
      {"Enter above the list", 50, kVkReturn, "2"},
      {"Enter below the last line", 117 + 5 * 15, kVkReturn, "2"},
      {"Enter on line 3", 117 + 2 * 15 + 3, kVkReturn, "3"},
  };
  // With three lines from y 117 the list ends before 162, so 192 is below it, and 150 gives (150 -
  // 117) / 15 = 2, the third line. Escape is pressed with the pointer at 130, over the first line,
  // and must still leave 2.
  for (const auto& c : cases) {
    RestAt(150, c.pointer_y);
    // The first Enter opens the popup of the focused box; the messages queued behind it are read
    // by the popup inside the same GuiStep.
    ts::PushKeyDown(kVkReturn);
    ts::PushKeyUp(kVkLetterA);  // taken by the popup's drain of button reports
    ts::PushKey(c.key);
    GuiStep();
    EXPECT_EQ(GetObjectValue("dd"), c.value) << c.what;
    EXPECT_EQ(ActivatedName(), "dd") << c.what;
  }
}

TEST_F(StepTest, TextBoxClickEditsItsValue) {
  for (const char* type : {"TEXTBOX", "TEXTBOX-PASSWORD"}) {
    ResetObjects(0);
    CreateObject("name", type, "ab", "", "", "", 100, 100, 300, 0);
    RestAt(110, 105);
    EXPECT_EQ(CurrentCursor(), CursorFile("TYPE")) << type;
    // The editor reads each key on the first poll of its wait: presses only, no releases.
    ts::PushButton(1, true);
    ts::PushButton(1, false);
    // Everything is queued before the step because the editor runs inside it. A and B are added
    // after the existing "ab", and Enter ends the edit; without it the editor would be left
    // waiting for more keys.
    for (int32_t key : {kVkLetterA, kVkLetterB, kVkReturn}) ts::PushKeyDown(key);
    GuiStep();
    // Compared in capitals, so the case of the typed letters does not matter. The password box
    // gives back its plain text too.
    EXPECT_EQ(tavixunit::UpperCase(GetObjectValue("name")), "ABAB") << type;
    EXPECT_EQ(FocusedName(), "name") << type;
    EXPECT_EQ(ActivatedName(), "name") << type;
  }
}

// The handle at (0, 0) .. (199, 19) of a window that starts at (100, 50) on the screen; the
// pointer grabs it at (20, 10).
class DragTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    tavixunit::MoveMainWindow(100, 50);
    CreateObject("movehandle", "MAINWINDOWMOVE", "1", "", "", "", 0, 0, 199, 19);
    RestAt(20, 10);
  }
  // The pointer moved to a place on the screen.
  static Action ScreenMotion(int32_t x, int32_t y) {
    // The window's position is read when the action runs, not when the script is built, because an
    // earlier action may have moved the window. With the window at (150, 80), the screen place
    // (300, 200) becomes (150, 120).
    return [x, y] { ts::PushMotion(x - tavixunit::WindowX(), y - tavixunit::WindowY()); };
  }
};

// The window ends at the pointer's screen place less the grab point: (170, 90) less (20, 10) is
// (150, 80). Moving to (122, 62) is just 2 pixels each way, so the window stays and the pointer is
// at 22 in it. Escape ends the drag but leaves the window where it was taken.
TEST_F(DragTest, WindowFollowsThePointerUntilTheDragEnds) {
  const struct {
    const char* what;
    std::vector<Action> script;
    int32_t x;
    int32_t y;
    int32_t pointer_x;  // in the window, after the drag
  } cases[] = {
      {"moved and released", {ScreenMotion(170, 90), Release()}, 150, 80, 20},
      {"two moves", {ScreenMotion(170, 90), ScreenMotion(300, 200), Release()}, 280, 190, 20},
      {"a move of 2 pixels is not followed", {ScreenMotion(122, 62), Release()}, 100, 50, 22},
      // The first message after a wait goes to the button read, the next to the key read.
      {"Escape",
       {ScreenMotion(170, 90),
        [] {
          // There to be taken by the button read, so that the Escape behind it reaches the key
          // read.
          ts::PushKeyUp(kVkLetterA);
          ts::PushKeyDown(kVkEsc);
        }},
       150,
       80,
       20},
      {"released where the window never heard of it",
       {ScreenMotion(170, 90), [] { ts::SetButtonHeld(1, false); }},
       150,
       80,
       20},
  };
  for (const auto& c : cases) {
    tavixunit::MoveMainWindow(100, 50);
    // A place on the screen: less the window's (100, 50) it is the grab point (20, 10). The two
    // steps let the pointer come to rest there before the script is armed.
    ts::SetPointer(120, 60);
    GuiStep();
    GuiStep();
    Script(c.script);
    ts::PushButton(1, true);
    GuiStep();
    EXPECT_EQ(ts::WindowX(), c.x) << c.what;
    EXPECT_EQ(ts::WindowY(), c.y) << c.what;
    EXPECT_EQ(tavixunit::MouseX(), c.pointer_x) << c.what << ": the grab point stays under the pointer";
    EXPECT_EQ(FocusedName(), "movehandle") << c.what;
    EXPECT_TRUE(tavixunit::NeedsRedraw()) << c.what;
    EXPECT_EQ(CurrentCursor(), CursorFile("ARROW")) << c.what;
  }
}

}  // namespace
}  // namespace tavixgui::testing
