/*
 * Times the text memory at its full size, once as a suggestion lookup and once as a reload from a
 * file. Both benchmarks reset the library and add the same numbered entries before their timed
 * loops, since the entries live in state that the library keeps between calls.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gui/text/gui_text.h"
#include "platform/testing.h"
#include "support/reset_all.h"

namespace {

// 1024 entries of about 24 characters, none of which completes the typed text, so the matcher
// walks every entry to the end.
void FillMemory() {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  for (int32_t i = 0; i < tavixgui::kTextMemoryEntries; ++i) {
    tavixgui::TextMemory("ADD", "remembered text number " + std::to_string(i));
  }
}

void BM_FastTextSuggestFullMemory(benchmark::State& state) {
  FillMemory();
  const std::string typed = "something typed into the box, remembered tex";
  for (auto _ : state) benchmark::DoNotOptimize(tavixgui::FastTextSuggest(typed));
}
BENCHMARK(BM_FastTextSuggestFullMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadFullMemory(benchmark::State& state) {
  FillMemory();
  const std::string file = (std::filesystem::temp_directory_path() / "velmora-bench-memory.txt").string();
  // LOAD reads back what is saved here, so this must follow FillMemory and stay outside the timed
  // loop.
  tavixgui::TextMemory("SAVE", file);
  for (auto _ : state) tavixgui::TextMemory("LOAD", file);
  std::remove(file.c_str());
}
BENCHMARK(BM_LoadFullMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
