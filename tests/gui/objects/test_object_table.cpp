// The object table: type codes, creation with each type's sizing and defaults, centring, the
// window controls, the full table, lookups with the name cache, properties and states.
#include <gtest/gtest.h>

#include "gui/environment/skin.h"
#include "gui/objects/gui_state.h"
#include "objects_fixture.h"

namespace tavixgui::testing {
namespace {

// The whole text must match apart from case, so an inner or trailing space gives 0. WINDOWCONTROLS
// gives 0 as well, although CreateObject acts on it.
TEST(TypeCodes, NameTypesInAnyCaseAndGiveZeroForOthers) {
  const std::pair<const char*, int32_t> cases[] = {
      {"WINDOW", 1},
      {"layer", 2},
      {"TextBox", 3},
      {"COMMENT", 4},
      {"LABEL", 5},
      {"PROGRESSBAR", 6},
      {"CHECKBOXL", 7},
      {"CHECKBOX", 8},
      {"BUTTON", 9},
      {"buttonc", 10},
      {"BUTTONL", 11},
      {"ICON", 12},
      {"textbox-password", 13},
      {"BUTTONQIM", 14},
      {"BORDER", 15},
      {"DROPDOWN", 16},
      {"MAINWINDOWMOVE", 17},
      {"BUTTONCLP", 18},
      {"DATA", 0},
      {"WINDOWCONTROLS", 0},
      {"", 0},
      {"BUTTON C", 0},
      {"TEXTBOX ", 0},
      {"\xC1\xE2", 0},
  };
  for (const auto& [type, code] : cases) EXPECT_EQ(TypeCode(type), code) << type;
}

// What each type makes of the same request; widths and heights come from the small skin
// (SIZEX/SIZEY one less than the picture) and the 15-pixel text cell.
TEST_F(ObjectsTest, SizesEachTypeFromItsPictureOrText) {
  // Text widths are measured, not written as numbers, so the expectations follow the font in use.
  // The icon's caption is measured with a space on either side.
  const int32_t label_w = tavixunit::TextWidth("Hello");
  const int32_t icon_w = tavixunit::TextWidth(" Stars ");
  struct Case {
    const char* type;
    const char* caption;
    int32_t x2, y2;  // expected, for the request (100, 50)-(400, 60)
    const char* value;
    const char* extra1;
  };
  // Types sized by content replace the requested far corner, the others keep it. A label ends at y
  // 50 + 15 = 65 and a text box at 50 + 23 = 73, while both text boxes keep x2 = 400. For BUTTONC,
  // BUTTONQIM, DROPDOWN, ICON and BUTTONCLP the caption, or the picture name within it, goes to
  // extra1 and value becomes the state "1".
  const Case cases[] = {
      {"LAYER", "1", 400, 60, "1", ""},
      {"DATA", "x", 400, 60, "x", ""},
      {"WHATEVER", "x", 400, 60, "x", ""},
      {"BORDER", "Frame", 400, 60, "Frame", ""},
      {"LABEL", "Hello", 100 + label_w, 65, "Hello", ""},
      {"comment", "Hello", 100 + label_w, 65, "Hello", ""},
      {"TEXTBOX", "typed", 400, 73, "typed", ""},
      {"TEXTBOX-PASSWORD", "secret", 400, 73, "secret", ""},
      {"PROGRESSBAR", "40", 400, 65, "40", ""},
      {"CHECKBOX", "1", 113, 63, "1", ""},
      {"CHECKBOXL", "1", 113, 63, "1", ""},  // no large pictures in a skin: the small size
      {"BUTTON", "1", 120, 68, "1", ""},
      {"BUTTONL", "1", 120, 68, "1", ""},
      {"BUTTONC", "New", 145, 73, "1", "New"},  // "New" is 25 wide: 25 + 20
      {"BUTTONC", "a", 144, 73, "1", "a"},      // at least 44
      {"BUTTONQIM", "save", 110, 61, "1", "save"},
      {"DROPDOWN", "red,green", 400, 65, "1", "red,green"},
      {"ICON", "Stars(star)", 100 + icon_w, 50 + 15 + 5 + 15, "1", "star"},
      {"BUTTONCLP", "Go(star)", 400, 60, "1", "Go(star)"},  // tall enough for the picture
  };
  for (const Case& c : cases) {
    // Starting from an empty table puts the object in slot 1 for each case.
    ResetObjects(0);
    const int32_t slot = CreateObject("o", c.type, c.caption, "", "", "", 100, 50, 400, 60);
    ASSERT_EQ(slot, 1) << c.type;
    const ObjectRecord& r = ObjectSlot(slot);
    EXPECT_EQ(r.x1, 100) << c.type;
    EXPECT_EQ(r.y1, 50) << c.type;
    EXPECT_EQ(r.x2, c.x2) << c.type << " " << c.caption;
    EXPECT_EQ(r.y2, c.y2) << c.type << " " << c.caption;
    EXPECT_EQ(r.value, c.value) << c.type;
    EXPECT_EQ(r.extra1, c.extra1) << c.type;
    // The type text keeps the caller's spelling, as "comment" shows; only the code is independent
    // of case.
    EXPECT_EQ(r.type, c.type);
  }
  // A picture button lower than its picture (15) plus 10 grows to hold it; without a picture it
  // keeps its height.
  CreateObject("low", "BUTTONCLP", "Go(star)", "", "", "", 100, 50, 400, 54);
  EXPECT_EQ(ObjectSlot(2).y2, 50 + 15 + 10);
  CreateObject("plain", "BUTTONCLP", "Go", "", "", "", 100, 50, 400, 54);
  EXPECT_EQ(ObjectSlot(3).y2, 54);
}

TEST_F(ObjectsTest, KeepsFieldsAndSetsTypeDefaults) {
  CreateObject("Box", "buttonc", "Go", "main", "click.wav", "SELECT", 1, 2, 3, 4);
  const ObjectRecord& button = ObjectSlot(1);
  EXPECT_EQ(button.name, "Box");
  EXPECT_EQ(button.type, "buttonc");
  EXPECT_EQ(button.owner, "main");
  EXPECT_EQ(button.sound, "click.wav");
  EXPECT_EQ(button.cursor, "SELECT");
  EXPECT_EQ(button.type_code, kButtonC);
  CreateObject("dd", "DROPDOWN", "a,b", "", "", "", 1, 2, 3, 4);
  // No cursor was passed here, so "SELECT" is the default of the type.
  EXPECT_EQ(ObjectSlot(2).cursor, "SELECT");
  CreateObject("icon", "ICON", "Label(star)", "", "", "", 1, 2, 3, 4);
  EXPECT_EQ(ObjectSlot(3).label, "Label");
  EXPECT_EQ(ObjectSlot(3).extra1, "star");
  // A picture the store does not hold gives no size, not the size of the last picture measured.
  qim::PictureProperty("upright", "SIZEX");
  CreateObject("q", "BUTTONQIM", "nosuch", "", "", "", 10, 20, 30, 40);
  // With a size of 0 the far corner falls on the near one, (10, 20), and the requested (30, 40) is
  // not used either.
  EXPECT_EQ(ObjectSlot(4).x2, 10);
  EXPECT_EQ(ObjectSlot(4).y2, 20);
}

TEST_F(ObjectsTest, CoordinatesBelowMinusOneSizeFromZeroButAreKept) {
  CreateObject("b", "BUTTONC", "a", "", "", "", -50, -9, 0, 0);
  EXPECT_EQ(ObjectSlot(1).x1, -50);
  EXPECT_EQ(ObjectSlot(1).y1, -9);
  // The size is added to 0 instead of -50, giving 0 + 44 = 44 and 0 + 23 = 23. The stored x1 and
  // y1 stay negative, so x2 - x1 is then not the button's natural width.
  EXPECT_EQ(ObjectSlot(1).x2, 44);
  EXPECT_EQ(ObjectSlot(1).y2, 23);
  // Far off coordinates saturate instead of wrapping.
  CreateObject("far", "BUTTONC", "a", "", "", "", INT32_MAX - 5, INT32_MAX, 0, 0);
  // INT32_MAX - 5 + 44 does not fit in 32 bits, and signed overflow is undefined in C++, so the
  // sum has to be clamped.
  EXPECT_EQ(ObjectSlot(2).x2, INT32_MAX);
  EXPECT_EQ(ObjectSlot(2).y2, INT32_MAX);
}

TEST_F(ObjectsTest, CentresAcrossTheWindowWithItsNaturalWidth) {
  CreateObject("b", "BUTTONC", "New", "", "", "", -1, 30, -1, 0);
  // "New" makes a button 45 wide, so in the 1000-pixel window x1 is 955 / 2 = 477, rounded down,
  // and x2 is 522.
  EXPECT_EQ(ObjectSlot(1).x1, (1000 - 45) / 2);  // the width from X1 = -1 to X2 = -1 + 45
  EXPECT_EQ(ObjectSlot(1).x2, (1000 - 45) / 2 + 45);
  CreateObject("t", "LABEL", "Hello", "", "", "", -1, 30, -1, 0);
  const int32_t w = tavixunit::TextWidth("Hello");
  EXPECT_EQ(ObjectSlot(2).x1, (1000 - w) / 2);
  EXPECT_EQ(ObjectSlot(2).x2 - ObjectSlot(2).x1, w);
  // Only both x at -1 centre.
  CreateObject("n", "BUTTONC", "New", "", "", "", -1, 30, 5, 0);
  // Here -1 is kept as an ordinary coordinate because X2 is 5.
  EXPECT_EQ(ObjectSlot(3).x1, -1);
}

// The exit button sits left of the upper right corner, centred on the title tiles' height;
// the main window also gets the drag handle and the minimise control.
TEST_F(ObjectsTest, MainWindowGetsItsControls) {
  const int32_t window = CreateObject("main_window", "WINDOW", "Title", "", "", "", 0, 0, 999, 759);
  EXPECT_EQ(window, 1);
  EXPECT_EQ(ObjectCount(), 4);
  // The controls are created after the window, yet the window remains the last created name and
  // keeps the focus.
  EXPECT_EQ(LastCreatedName(), "main_window");
  EXPECT_EQ(FocusedName(), "main_window");
  EXPECT_TRUE(CurrentGuiState().window_controls);
  // The title tiles are 30 high and a control 14, so the controls start at y 8 and end at 22.
  const int32_t ty = (30 - 14) / 2;
  struct Expect {
    int32_t slot;
    const char* name;
    const char* type;
    int32_t x1, y1, x2, y2;
  };
  // Counting left from the window's edge gives 935. The exit covers x 973 to 989 and the minimise
  // control 935 to 951, with room for one more control between them. The drag handle stops at 933,
  // so it does not overlap the minimise control.
  const int32_t m = 999 - 10 - 16 - 2 - 16 - 2 - 16 - 2;
  const Expect expected[] = {
      {2, "wnd_exit", "layer", 999 - 10 - 16, ty, 999 - 10, ty + 14},
      {3, "movehandle", "MAINWINDOWMOVE", 0, 0, m - 2, ty + 14},
      {4, "wnd_minimize", "layer", m, ty, m + 16, ty + 14},
  };
  for (const Expect& e : expected) {
    const ObjectRecord& r = ObjectSlot(e.slot);
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.type, e.type);
    EXPECT_EQ(r.value, "1");
    EXPECT_EQ(r.cursor, "SELECT");
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}), (std::array{e.x1, e.y1, e.x2, e.y2})) << e.name;
  }
  EXPECT_EQ(ObjectSlot(1).extra2, 0);
  // The point (987, 9) lies in the window and in the exit button; the later object, slot 2, must
  // win.
  EXPECT_EQ(ObjectAt(999 - 12, ty + 1), 2);
}

TEST_F(ObjectsTest, OtherWindowsGetOnlyTheExitAndWindowControlsTakeNoSlot) {
  CreateObject("dialog", "window", "Dialog", "", "", "", 100, 100, 400, 300);
  EXPECT_EQ(ObjectCount(), 2);
  EXPECT_EQ(ObjectSlot(2).name, "wnd_exit");
  EXPECT_FALSE(CurrentGuiState().window_controls);
  EXPECT_EQ(LastCreatedName(), "dialog");

  // A result of 0 is not a failure here: three controls are added, taking the count from 2 to 5,
  // but no object gets the requested name.
  EXPECT_EQ(CreateObject("whatever", "WindowControls", "", "", "", "", 0, 0, 500, 40), 0);
  EXPECT_EQ(ObjectCount(), 5);
  EXPECT_EQ(FindObject("whatever"), -1);
  // Unlike a window, this request has no object of its own to restore as the last created, so the
  // final control keeps that place.
  EXPECT_EQ(LastCreatedName(), "wnd_minimize");
  EXPECT_TRUE(CurrentGuiState().window_controls);
}

TEST_F(ObjectsTest, RefusesTheTwoHundredFiftySixthObject) {
  // Slots are numbered from 1, so the last one to be filled is 255.
  for (int32_t i = 1; i <= kMaxObjects; ++i) {
    ASSERT_EQ(Layer("o" + std::to_string(i), 1, 1, 2, 2), i);
  }
  tavixunit::SetTextCursor(5, 700);
  // A refused object must leave no trace: the count, the last created name, the name lookup and
  // the hit map are all checked below.
  EXPECT_EQ(Layer("extra", 500, 500, 600, 600), 0);
  EXPECT_EQ(AllocateObject("more"), 0);
  EXPECT_EQ(ObjectCount(), kMaxObjects);
  EXPECT_EQ(LastCreatedName(), "o255");
  EXPECT_EQ(FindObject("extra"), -1);
  EXPECT_EQ(ObjectAt(550, 550), 0);
  EXPECT_GT(tavixunit::TextCursorY(), 700);  // the message went to the text cursor
  // A window in the last slot gets no controls, and the table is still usable.
  ResetObjects(0);
  // 254 layers leave exactly one free slot, which the window takes.
  for (int32_t i = 1; i < kMaxObjects; ++i) Layer("o", 1, 1, 2, 2);
  EXPECT_EQ(CreateObject("main_window", "WINDOW", "", "", "", "", 0, 0, 999, 759), kMaxObjects);
  EXPECT_EQ(LastCreatedName(), "main_window");
  EXPECT_TRUE(DeleteObject("main_window", "NAME"));
}

// Setting, reading and deleting by name must all pick the same slot as FindObject, here the later
// one. After that one is deleted, the earlier twin can be found again.
TEST_F(ObjectsTest, LookupsTakeTheLastOfTwoEqualNames) {
  Layer("Twin", 1, 1, 5, 5);
  Layer("twin", 10, 10, 20, 20);
  EXPECT_EQ(FindObject("TWIN"), 2);
  EXPECT_EQ(GetObjectMetric("twin", "X1"), 10);
  SetObjectProperty("twin", "VALUE", "later", 0);
  EXPECT_EQ(ObjectSlot(2).value, "later");
  EXPECT_EQ(ObjectSlot(1).value, "1");
  EXPECT_EQ(GetObjectValue("TWIN"), "later");
  EXPECT_TRUE(DeleteObject("twin", "NAME"));
  EXPECT_EQ(FindObject("twin"), 1);
}

// The cache never answers with a slot that no longer holds the name, nor with slot 0.
TEST_F(ObjectsTest, NameCacheFollowsEveryChange) {
  // A failed lookup gives -1, whereas a failed creation gives 0, so callers must not mix the two
  // tests.
  EXPECT_EQ(FindObject(""), -1);
  EXPECT_EQ(GetObjectMetric("", "X1"), -1);
  // Asking before the object exists checks that a remembered miss does not outlive the creation
  // that follows.
  EXPECT_EQ(FindObject("late"), -1);
  Layer("late", 1, 1, 2, 2);
  EXPECT_EQ(FindObject("late"), 1);
  EXPECT_TRUE(DeleteObject("late", "NAME"));
  EXPECT_EQ(FindObject("late"), -1);
  EXPECT_EQ(FindObject(""), -1);  // the emptied slot is no object
  Layer("late", 1, 1, 2, 2);
  // Deleting empties slot 1 but does not free it for reuse, so the next object goes to slot 2.
  EXPECT_EQ(FindObject("late"), 2);

  // A rename has to drop the old name as well as make the new one known.
  SetObjectProperty("late", "name", "renamed", 0);
  EXPECT_EQ(FindObject("late"), -1);
  EXPECT_EQ(FindObject("renamed"), 2);

  Layer("source", 1, 1, 2, 2);
  // This lookup puts slot 2 in the cache just before the copy overwrites that slot with "source",
  // so a stale entry would show.
  EXPECT_EQ(FindObject("renamed"), 2);
  copy_object_memory(3, 2, 1);
  EXPECT_EQ(FindObject("renamed"), -1);

  ResetObjects(0);
  EXPECT_EQ(FindObject("source"), -1);
  EXPECT_EQ(GetObjectMetric("source", "Y2"), -1);
}

TEST_F(ObjectsTest, PropertiesRoundTripByTextInAnyCase) {
  Layer("p", 1, 2, 30, 40);
  // NAME comes first on purpose: from then on the object is addressed as "new NAME", also when the
  // later properties are set.
  for (const char* property : {"NAME", "type", "Value", "SOUND", "cursor", "EXTRA1", "OwningWindow"}) {
    const std::string text = std::string("new ") + property;
    // One side is a std::string so that the texts are compared, not the addresses of the literals.
    EXPECT_EQ(SetObjectProperty(property == std::string("NAME") ? "p" : "new NAME", property, text, 0), text);
    EXPECT_EQ(GetObjectProperty("new NAME", property), text) << property;
  }
  // The type text now reads "new type", so the text and the code can disagree after a change of
  // TYPE.
  EXPECT_EQ(ObjectSlot(1).type_code, kLayer);  // the code is the one computed at creation
  const std::pair<const char*, int32_t> numbers[] = {{"X1", -7}, {"y1", 8}, {"X2", 90}, {"Y2", 100}, {"EXTRA2", 5}};
  // Coordinates and EXTRA2 take the number argument and ignore the text; the text properties above
  // do the reverse.
  for (const auto& [property, number] : numbers) SetObjectProperty("new name", property, "", number);
  EXPECT_EQ(GetObjectMetric("new name", "x1"), -7);
  EXPECT_EQ(GetObjectMetric("new name", "Y1"), 8);
  // X and Y are the extents between the corners: 90 - (-7) = 97 and 100 - 8 = 92.
  EXPECT_EQ(GetObjectMetric("new name", "X"), 97);
  EXPECT_EQ(GetObjectMetric("new name", "Y"), 92);
  EXPECT_EQ(ObjectSlot(1).extra2, 5);
  // Unknown properties and names change nothing and still give the text back.
  EXPECT_EQ(SetObjectProperty("new name", "COLOUR", "red", 3), "red");
  EXPECT_EQ(SetObjectProperty("nobody", "VALUE", "x", 3), "x");
  // Numbers cannot be read as text, and EXTRA2 is not a metric either, so the checks below see ""
  // and -1. As x1 may itself be -1, that result alone does not prove an error.
  EXPECT_EQ(GetObjectProperty("new name", "X1"), "");
  EXPECT_EQ(GetObjectProperty("new name", ""), "");
  EXPECT_EQ(GetObjectMetric("new name", "EXTRA2"), -1);
  EXPECT_EQ(GetObjectValue("nobody"), "");
  EXPECT_EQ(ObjectSlot(1).value, "new Value");
}

TEST_F(ObjectsTest, SetObjectStateOnlyMovesButtonsAndLayers) {
  struct Case {
    const char* type;
    int32_t mode;
    const char* value;
  };
  // Mode 0 gives "1" for BUTTONC, LAYER and BUTTONQIM. Mode 1 gives "4" for BUTTONC but "3" for
  // the other two, and other modes give BUTTONC "3". The types in the last row must keep the value
  // they had.
  const Case cases[] = {
      {"BUTTONC", 0, "1"},  {"BUTTONC", 1, "4"}, {"BUTTONC", 2, "3"},   {"BUTTONC", -1, "3"},
      {"LAYER", 0, "1"},    {"LAYER", 1, "3"},   {"BUTTONQIM", 1, "3"}, {"BUTTONQIM", 0, "1"},
      {"CHECKBOX", 1, "x"}, {"TEXTBOX", 0, "x"}, {"BUTTONCLP", 1, "1"},
  };
  for (const Case& c : cases) {
    ResetObjects(0);
    CreateObject("o", c.type, "x", "", "", "", 1, 1, 50, 50);
    // Buttons start with the value "1", which would hide a mode 0 that did nothing, so the value
    // is first set to "x". BUTTONCLP starts from "1" and must still be "1" after mode 1.
    SetObjectProperty("o", "VALUE", c.type == std::string("BUTTONCLP") ? "1" : "x", 0);
    SetObjectState("o", c.mode);
    EXPECT_EQ(GetObjectValue("o"), c.value) << c.type << " mode " << c.mode;
  }
  SetObjectState("nobody", 1);  // nothing to change, nothing breaks
}

TEST_F(ObjectsTest, StateNamesAreEmptyAfterAReset) {
  Layer("a", 1, 1, 2, 2);
  Layer("exit", 1, 1, 2, 2);
  // The activated slot is set by hand because no GUI step runs in this test.
  CurrentGuiState().activated = 2;
  EXPECT_EQ(ActivatedName(), "exit");
  // The focus stays with the first object, while the last created name moves on to the second.
  EXPECT_EQ(FocusedName(), "a");
  EXPECT_EQ(LastCreatedName(), "exit");
  EXPECT_FALSE(ExitRequested());
  SetObjectState("exit", 1);
  EXPECT_FALSE(ExitRequested());  // a layer goes to "3"
  // Writing the value directly gets round the layer rule, since it is "4" that counts as a request
  // to exit.
  SetObjectProperty("exit", "VALUE", "4", 0);
  EXPECT_TRUE(ExitRequested());
  ClearActivated();
  EXPECT_EQ(ActivatedName(), "");
  // 300 lies beyond the 255 slots; the name must come back empty without reading outside the
  // table.
  CurrentGuiState().activated = 300;
  EXPECT_EQ(ActivatedName(), "");
  ResetObjects(0);
  EXPECT_EQ(LastCreatedName(), "");
  EXPECT_EQ(FocusedName(), "");
  EXPECT_EQ(ActivatedName(), "");
  EXPECT_FALSE(ExitRequested());
  EXPECT_TRUE(CurrentGuiState().keys_enabled);
}

TEST_F(ObjectsTest, ResetClearsTheStepStateAndCanEmptyThePictureStore) {
  Layer("a", 1, 1, 2, 2);
  // Each value is set to something other than its reset state, so a field that the reset forgets
  // would show.
  SetGuiSetting(kSettingMouseX, 40);
  SetGuiSetting(kSettingMouseY, 50);
  CurrentGuiState().hovered = 1;
  CurrentGuiState().active_window = "a";
  ResetObjects(0);
  EXPECT_EQ(GuiSetting(kSettingMouseX), 0);
  EXPECT_EQ(GuiSetting(kSettingMouseY), 0);
  EXPECT_EQ(CurrentGuiState().hovered, 0);
  EXPECT_EQ(CurrentGuiState().active_window, "");
  // With 0 the pictures survive the reset; only the argument 1 empties the store as well.
  EXPECT_GT(qim::PictureCount(), 0);
  ResetObjects(1);
  EXPECT_EQ(qim::PictureCount(), 0);
}

// LABEL and COMMENT share one skin colour, so setting it for either type changes it for both.
// Other types leave it alone.
TEST_F(ObjectsTest, CaptionColourChangesOnlyForCaptions) {
  const uint32_t before = SkinColour(kColourComments);
  SetCaptionColour(tavixunit::MakeColour(1, 2, 3), "BUTTONC");
  EXPECT_EQ(SkinColour(kColourComments), before);
  SetCaptionColour(tavixunit::MakeColour(1, 2, 3), "label");
  EXPECT_EQ(SkinColour(kColourComments), tavixunit::MakeColour(1, 2, 3));
  SetCaptionColour(tavixunit::MakeColour(4, 5, 6), "Comment");
  EXPECT_EQ(SkinColour(kColourComments), tavixunit::MakeColour(4, 5, 6));
}

}  // namespace
}  // namespace tavixgui::testing
