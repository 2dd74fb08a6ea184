// ReadColours (FUZZ_COLOURS) or ReadMetrics on arbitrary bytes as the skin's file: every colour is a
// colour value (nothing above bit 23), the outline width stays in its range, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_folder.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "platform/testing.h"
#include "support/reset_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(fuzz_support::Folder());
#ifdef FUZZ_COLOURS
  fuzz_support::WriteInput("colours.dat", data, size);
  tavixgui::ReadColours();
  for (int32_t slot = 1; slot <= tavixgui::kSkinColours; ++slot) {
    if (tavixgui::SkinColour(slot) > 0xFFFFFFu) __builtin_trap();
  }
#else
  fuzz_support::WriteInput("metrics.dat", data, size);
  tavixgui::ReadMetrics();
  if (tavixgui::TextboxSize() < tavixgui::kMinTextboxSize || tavixgui::TextboxSize() > tavixgui::kMaxTextboxSize) {
    __builtin_trap();
  }
#endif
  std::filesystem::current_path(home);
  return 0;
}
