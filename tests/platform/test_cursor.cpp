// Cursors by system name and from .cur files built here; damaged files give the null cursor.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;

namespace {

void PutWord(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutDword(std::vector<uint8_t>& b, uint32_t v) {
  PutWord(b, v & 0xFFFF);
  PutWord(b, v >> 16);
}

// A one-image cursor file. colour_rows and mask_rows are given top row first, already padded
// to four bytes; the file stores them bottom-up.
std::vector<uint8_t> CursorFile(int32_t w, int32_t h, int32_t bits, int32_t hot_x, int32_t hot_y,
                                const std::vector<uint32_t>& palette,
                                const std::vector<std::vector<uint8_t>>& colour_rows,
                                const std::vector<std::vector<uint8_t>>& mask_rows) {
  std::vector<uint8_t> image;
  PutDword(image, 40);
  PutDword(image, static_cast<uint32_t>(w));
  PutDword(image, static_cast<uint32_t>(2 * h));
  PutWord(image, 1);
  PutWord(image, static_cast<uint32_t>(bits));
  for (int i = 0; i < 6; ++i) PutDword(image, 0);
  for (uint32_t c : palette) PutDword(image, c);
  for (auto row = colour_rows.rbegin(); row != colour_rows.rend(); ++row)
    image.insert(image.end(), row->begin(), row->end());
  for (auto row = mask_rows.rbegin(); row != mask_rows.rend(); ++row)
    image.insert(image.end(), row->begin(), row->end());

  std::vector<uint8_t> file;
  PutWord(file, 0);
  PutWord(file, 2);
  PutWord(file, 1);
  file.push_back(static_cast<uint8_t>(w));
  file.push_back(static_cast<uint8_t>(h));
  file.push_back(0);
  file.push_back(0);
  PutWord(file, static_cast<uint32_t>(hot_x));
  PutWord(file, static_cast<uint32_t>(hot_y));
  PutDword(file, static_cast<uint32_t>(image.size()));
  PutDword(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

// 2x2 of 32-bit pixels (BGRA): top-left opaque red, top-right half-transparent green,
// bottom-left fully transparent, bottom-right opaque blue.
std::vector<uint8_t> AlphaCursor() {
  return CursorFile(2, 2, 32, 1, 0, {}, {{0, 0, 255, 255, 0, 255, 0, 128}, {0, 0, 0, 0, 255, 0, 0, 255}},
                    {{0, 0, 0, 0}, {0, 0, 0, 0}});
}

// 3x2 one-bit cursor with a palette black/white and an AND mask: the top row is white,
// opaque, opaque, see-through; the bottom row black, see-through, opaque.
std::vector<uint8_t> MaskCursor() {
  return CursorFile(3, 2, 1, 2, 1, {0x000000, 0xFFFFFF}, {{0xE0, 0, 0, 0}, {0x00, 0, 0, 0}},
                    {{0x20, 0, 0, 0}, {0x40, 0, 0, 0}});
}

class Cursor : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tu::CreateMainWindow("Test", 200, 100, 0);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  const std::string& Write(const std::vector<uint8_t>& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path_;
  }

  // One file per test process: ctest runs the tests of this file side by side.
  std::string path_ = ::testing::TempDir() + "velmora_cursor_test_" + std::to_string(getpid()) + ".cur";
};

TEST_F(Cursor, WindowStartsWithTheArrow) { EXPECT_EQ(ts::CursorShown(), "ARROW"); }

TEST_F(Cursor, SystemNamesIgnoreCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait", "WAIT"},           {"App_Starting", "APP_STARTING"}, {"EMPTY", "EMPTY"},
      {"move", "MOVE"},           {"size_nesw", "SIZE_NESW"},       {"SIZE_NS", "SIZE_NS"},
      {"Size_Nwse", "SIZE_NWSE"}, {"size_we", "SIZE_WE"},           {"arrow", "ARROW"},
  };
  for (const auto& [name, shown] : cases) {
    tu::SetCursorShape(name);
    EXPECT_EQ(ts::CursorShown(), shown) << name;
  }
}

TEST_F(Cursor, ThirtyTwoBitFileUsesItsAlphaAndTheEntryHotSpot) {
  tu::SetCursorShape(Write(AlphaCursor()));
  EXPECT_EQ(ts::CursorShown(), "IMAGE 2x2 @1,0");
  const std::vector<uint32_t> want = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF};
  EXPECT_EQ(ts::LastCursorImage().argb, want);
}

TEST_F(Cursor, PaletteFileUsesItsAndMask) {
  tu::SetCursorShape(Write(MaskCursor()));
  EXPECT_EQ(ts::CursorShown(), "IMAGE 3x2 @2,1");
  const std::vector<uint32_t> want = {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFF000000, 0, 0xFF000000};
  EXPECT_EQ(ts::LastCursorImage().argb, want);
}

TEST_F(Cursor, FilesThatCannotBeLoadedGiveTheNullCursor) {
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  std::vector<uint8_t> good = AlphaCursor();
  bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 30));  // cut inside the header
  bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 12));    // cut inside the pixels
  std::vector<uint8_t> icon = good;
  icon[2] = 1;  // an icon file, not a cursor
  bad.push_back(icon);
  std::vector<uint8_t> far = good;
  far[18] = 0xFF;  // image offset beyond the end
  far[19] = 0x7F;
  bad.push_back(far);
  std::vector<uint8_t> huge = good;
  huge[26] = 0x00;  // width 0x01000002 in the bitmap header
  huge[29] = 0x01;
  bad.push_back(huge);
  std::vector<uint8_t> no_entries = good;
  no_entries[4] = 0;
  bad.push_back(no_entries);
  std::vector<uint8_t> compressed = good;
  compressed[22 + 16] = 1;
  bad.push_back(compressed);
  for (size_t i = 0; i < bad.size(); ++i) {
    tu::SetCursorShape("ARROW");
    tu::SetCursorShape(Write(bad[i]));
    EXPECT_EQ(ts::CursorShown(), "") << "case " << i;
  }
  // Missing, a folder, and a file whose reads fail.
  for (const std::string& path :
       {std::string("/nonexistent/folder/Arrow.cur"), ::testing::TempDir(), std::string("/proc/self/mem")}) {
    tu::SetCursorShape("ARROW");
    tu::SetCursorShape(path);
    EXPECT_EQ(ts::CursorShown(), "") << path;
  }
  tu::SetCursorShape("WAIT");
  EXPECT_EQ(ts::CursorShown(), "WAIT");
}

TEST_F(Cursor, EveryTruncationOfAGoodFileIsRejectedSafely) {
  const std::vector<uint8_t> good = MaskCursor();
  tu::backend::CursorImage image;
  for (size_t n = 0; n < good.size(); ++n) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    tu::internal::DecodeCursor(cut, image);  // must not read outside the bytes (sanitizers watch)
  }
  EXPECT_TRUE(tu::internal::DecodeCursor(good, image));
}

}  // namespace
