// Shared set-up of the text box editor tests: the object tests' machine and skin, a box at a
// fixed place, and scripts of input for the editors' polling loops.
//
// The editors poll one event at a time, and several of their reads (the Shift and Control
// checks, the button reads) pump an event too. Scripts are built so that every key arrives on the
// first poll of a wait: keys are pushed as presses only, except Shift, which shifts the keys typed
// while it is down and so is let go again (WithShift); arrows come with their release (the editor
// swallows one key after an arrow), and a click brings the harmless events that the reads of the
// same poll take before the button is asked.
#pragma once

#include <cctype>
#include <string>

#include "gui/environment/skin.h"
#include "gui/objects/text_edit.h"
#include "gui/objects/text_edit_internal.h"
#include "objects_fixture.h"
#include "platform/backend.h"

namespace tavixgui::testing {

namespace ts = tavixunit::testing;

constexpr int32_t kBoxX = 100;  // the text cursor at the box's inner top-left
constexpr int32_t kBoxY = 200;
constexpr int32_t kBoxWidth = 300;

class TextEditTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    ts::PushButton(1, false);  // the release of the click that opened the box
  }

 public:
  // The virtual-key code of a typed character.
  static int32_t KeyOf(char c) {
    switch (c) {
      case ' ': return tavixunit::kVkSpace;
      case ';': return tavixunit::kVkSemicolon;
      case '\'': return tavixunit::kVkApostrophe;
      case ',': return tavixunit::kVkComma;
      default: return std::toupper(static_cast<unsigned char>(c));
    }
  }
  static void Type(const std::string& keys) {
    for (char c : keys) ts::PushKeyDown(KeyOf(c));
  }
  static void Key(int32_t vk) { ts::PushKeyDown(vk); }
  // Keys typed while Shift is held down: Shift goes down before them and up after them.
  static void WithShift(const std::string& keys) {
    ts::PushKeyDown(tavixunit::kVkShift);
    Type(keys);
    ts::PushKeyUp(tavixunit::kVkShift);
  }
  // Back to a fresh machine and GUI within a test, as at its start.
  void Restart() {
    ObjectsTest::TearDown();
    SetUp();
  }
  static void Arrow(int32_t vk) { ts::PushKey(vk); }
  static void Pad(int32_t n) {
    for (int32_t i = 0; i < n; ++i) ts::PushEvent({tavixunit::backend::EventKind::kOther});
  }
  // A press read on the first poll of a wait: the Shift, Control and left-button reads of that
  // poll take the three events after it.
  static void Press(int32_t x, int32_t y, int32_t button = 1) {
    ts::SetPointer(x, y);
    ts::PushButton(button, true);
    Pad(3);
  }
  // Chooses entry n of the context menu opened at the pointer: the list shows entry 1 under it.
  static void ChooseMenuEntry(int32_t n) {
    for (int32_t i = 1; i < n; ++i) ts::PushKey(tavixunit::kVkDown);
    ts::PushKey(tavixunit::kVkEnter);
    Pad(1);  // the list reads one button report as it closes
  }
  static void OpenMenuWithKey() { Key(tavixunit::kVkMenu); }

  static std::string Edit(const std::string& text, bool password = false, int32_t width = kBoxWidth) {
    tavixunit::SetTextCursor(kBoxX, kBoxY);
    return EditTextBox(text, width, password);
  }
  static bool TextColourIn(int32_t x1, int32_t x2) {
    const uint32_t text = SkinColour(kColourTextboxText);
    for (int32_t x = x1; x <= x2; ++x) {
      for (int32_t y = kBoxY; y < kBoxY + tavixunit::TextHeight("A"); ++y) {
        if (Pixel(x, y) == text) return true;
      }
    }
    return false;
  }
};

}  // namespace tavixgui::testing
