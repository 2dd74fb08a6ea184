// Shared set-up of the GUI step tests: the object table's fixture, plus input scripted over time.
// A script's actions run one per wait of the program (a still step's idle wait, a held button's
// poll, the screen saver's look), as a user acting while the program waits would.
#pragma once

#include <utility>
#include <vector>

#include "gui/objects/gui_step.h"
#include "objects_fixture.h"
#include "support/input_script.h"

namespace tavixgui::testing {

namespace ts = tavixunit::testing;

constexpr int32_t kVkTab = 9;
constexpr int32_t kVkReturn = 13;
constexpr int32_t kVkEsc = 27;
constexpr int32_t kVkSpaceBar = 32;
constexpr int32_t kVkLetterA = 65;
constexpr int32_t kVkLetterB = 66;
constexpr int32_t kVkF1Key = 112;
constexpr int32_t kVkF2Key = 113;
constexpr int32_t kVkF5Key = 116;
constexpr int32_t kVkF12Key = 123;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;

using velmora_test::Action;

class StepTest : public ObjectsTest {
 protected:
  void TearDown() override {
    script_.Stop();
    ObjectsTest::TearDown();
  }

  // Runs the actions one per wait of the program (see InputScript).
  void Script(std::vector<Action> actions) { script_.Run(std::move(actions)); }
  bool ScriptDone() const { return script_.Done(); }

  // The pointer comes to rest at (x, y) (window pixels): one step sees it move, one sees it still.
  static void RestAt(int32_t x, int32_t y) {
    ts::PushMotion(x, y);
    GuiStep();
    GuiStep();
  }
  // A left click where the pointer rests; a second step takes the release if the first left it.
  static void ClickHere() {
    ts::PushButton(1, true);
    ts::PushButton(1, false);
    GuiStep();
    GuiStep();
  }
  static Action Motion(int32_t x, int32_t y) {
    return [x, y] { ts::PushMotion(x, y); };
  }
  static Action Release() {
    return [] { ts::PushButton(1, false); };
  }

 private:
  velmora_test::InputScript script_;
};

}  // namespace tavixgui::testing
