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
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace qim::testing {

using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

// Every test starts with the store, the reader and the platform as at program start, in an empty
// current folder of its own.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    folder_.emplace("qim-test");
  }
  void TearDown() override { folder_.reset(); }

  std::optional<velmora_test::ScratchFolder> folder_;
};

// The colour of the ring of cells around a test picture, which no operation on the picture may touch.
constexpr uint32_t kSentinel = 0x00ABCDEF;

// Whether the ring around the w x h picture at (x, y) (cells x .. x + w + 1, y .. y + h + 1) is
// still all sentinel.
inline bool RingKept(int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t j = 0; j <= h + 1; ++j) {
    for (int32_t i = 0; i <= w + 1; ++i) {
      const bool ring = i == 0 || j == 0 || i == w + 1 || j == h + 1;
      if (ring && GetStorePixel(x + i, y + j) != kSentinel) return false;
    }
  }
  return true;
}

}  // namespace qim::testing
