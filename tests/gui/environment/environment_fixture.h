// Set-up shared by the environment tests: a fresh headless machine, picture store, splitters and
// environment, in a scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gui/environment/environment.h"
#include "gui/text/gui_text.h"
#include "picture/state.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora_test {

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGui>();
    scratch_ = std::make_unique<ScratchFolder>("velmora-environment");
    tavixgui::ResetGuiEnvironmentState();
  }
  void TearDown() override { scratch_.reset(); }
  const std::filesystem::path& Scratch() const { return scratch_->path(); }

 private:
  std::unique_ptr<ScratchFolder> scratch_;
};

}  // namespace velmora_test
