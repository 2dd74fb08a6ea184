/*
 * Times text box editing in the basic and the advanced keyboard mode. Each iteration queues its
 * whole input first and then makes one edit call that consumes it, so no live keyboard is needed.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "gui/environment/environment.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
#include "gui/text/gui_text.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/types.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace {

namespace ts = tavixunit::testing;
constexpr int32_t kKeys = 50;

void OpenWindow() {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
  tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
}

// One edit of kKeys typed keys and Enter; the time per key includes the edit's start and end.
void TypeKeys(benchmark::State& state, tavixgui::KeyboardField mode, const std::string& text) {
  OpenWindow();
  tavixgui::SetKeyboardFieldMode(mode);
  for (auto _ : state) {
    ts::PushButton(1, false);
    // Each typed A is followed by a Backspace, 25 pairs in all, so the line does not grow during
    // the edit and every key meets nearly the same length.
    for (int32_t i = 0; i < kKeys; ++i) ts::PushKeyDown(i % 2 == 0 ? tavixunit::kVkA : tavixunit::kVkBackspace);
    ts::PushKeyDown(tavixunit::kVkEnter);
    tavixunit::SetTextCursor(100, 100);
    benchmark::DoNotOptimize(tavixgui::EditTextBox(text, 400, false));
  }
  // Counts the 50 typed keys only; the closing Enter is left out of the rate.
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_AdvancedKeyInLongLine(benchmark::State& state) {
  TypeKeys(state, tavixgui::KeyboardField::kAdvanced, std::string(900, 'w'));
}
BENCHMARK(BM_AdvancedKeyInLongLine)->Unit(benchmark::kMicrosecond);

void BM_BasicKey(benchmark::State& state) { TypeKeys(state, tavixgui::KeyboardField::kBasic, "some text"); }
BENCHMARK(BM_BasicKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
