// Shared set-up of the object table tests: a fresh headless machine with a 1000 x 760 window, an
// empty picture store holding the small test skin, and the GUI libraries at program start, in a
// current folder of its own (the picture store writes its logs there).
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "gui/environment/environment.h"
#include "gui/objects/objects.h"
#include "gui/text/gui_text.h"
#include "picture/draw.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"
#include "support/small_skin.h"

namespace tavixgui::testing {

constexpr uint32_t kScreen = tavixunit::MakeColour(0, 0, 40);

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGui>();
    folder_.emplace("gui-objects");
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);  // the font GUI programs write in
    tavixunit::FillScreen(kScreen);
    velmora_test::RegisterSmallSkin();
  }
  void TearDown() override { folder_.reset(); }

  // A plain rectangle object (LAYER keeps its rectangle as given).
  static int32_t Layer(const std::string& name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return CreateObject(name, "LAYER", "1", "", "", "", x1, y1, x2, y2);
  }
  static uint32_t Pixel(int32_t x, int32_t y) {
    return tavixunit::PixelToColour(tavixunit::testing::SurfacePixel(x, y));
  }

  std::optional<velmora_test::ScratchFolder> folder_;
};

}  // namespace tavixgui::testing
