// The GUI step's own work, its idle sleep set to 0: a still pointer resting on a button (a key
// read and the click reads), and a pointer moving between two buttons (the hit map lookup and
// the hover looks redrawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gui/environment/environment.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "gui/text/gui_text.h"
#include "picture/state.h"
#include "platform/draw.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "start_gui.h"

namespace {

// Two caption buttons in a window in skin1, the step's pause switched off.
void BuildScreen() {
  bench_support::StartGuiWithSkin1();
  tavixgui::CreateObject("main_window", "WINDOW", "Benchmark", "", "", "", 0, 0, 999, 759);
  tavixgui::CreateObject("one", "BUTTONC", "One", "", "", "SELECT", 100, 100, 0, 0);
  tavixgui::CreateObject("two", "BUTTONC", "Two", "", "", "SELECT", 300, 100, 0, 0);
  tavixgui::RedrawAll();
  tavixgui::SetGuiSetting(tavixgui::kSettingStepPause, 0);
}

void IdleStepOnAButton(benchmark::State& state) {
  BuildScreen();
  tavixunit::testing::SetPointer(110, 110);
  tavixgui::GuiStep();
  for (auto _ : state) tavixgui::GuiStep();
}
BENCHMARK(IdleStepOnAButton)->Unit(benchmark::kMicrosecond);

void StepWithThePointerMovingBetweenButtons(benchmark::State& state) {
  BuildScreen();
  bool left = true;
  for (auto _ : state) {
    tavixunit::testing::SetPointer(left ? 110 : 310, 110);
    left = !left;
    tavixgui::GuiStep();
  }
}
BENCHMARK(StepWithThePointerMovingBetweenButtons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
