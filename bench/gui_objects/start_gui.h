// The GUI benchmarks' start: every library reset, the generated game folder entered, the main
// window made and the widget library started in skin1.
#pragma once

#include "generated_game_folder.h"
#include "gui/environment/environment.h"
#include "gui/environment/startup.h"
#include "gui/objects/objects.h"
#include "gui/text/gui_text.h"
#include "picture/state.h"
#include "platform/draw.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace bench_support {

inline void StartGuiWithSkin1() {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  EnterGeneratedGameFolder();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
  tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
  tavixgui::StartGui("skin1");
}

}  // namespace bench_support
