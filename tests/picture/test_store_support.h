// Shared by the picture store tests: a fresh temporary current folder (the store writes its logs
// there and reads .qim files from there) and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "picture/qim_file.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "support/scratch_folder.h"

namespace qim::testing {

using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

// Every test starts with the store, the reader and the platform as at program start, in an empty
// current folder of its own.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tavixunit::testing::ResetHeadless();
    tavixunit::ResetPlatformState();
    ResetPictureState();
    folder_.emplace("qim-test");
  }
  void TearDown() override { folder_.reset(); }

  std::optional<velmora_test::ScratchFolder> folder_;
};

}  // namespace qim::testing
