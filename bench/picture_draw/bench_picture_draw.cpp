// Drawing a game tile pixel by pixel and through its ready image and mask, a whole board of
// tiles, and loading the tile sheet from its JPEG file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "picture/draw.h"
#include "picture/jpeg.h"
#include "picture/jpeg_decoder.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace {

constexpr int32_t kTileW = 74;
constexpr int32_t kTileH = 93;
constexpr int32_t kSheetColumns = 9;  // 9 x 5 = 45 tile pictures on a 666 x 465 sheet
constexpr int32_t kSheetRows = 5;
constexpr uint32_t kSkin = tavixunit::MakeColour(123, 123, 0);

// A fresh window and store with a 666 x 465 sheet at (1, 1) cut into 45 tiles "t1".."t45", each
// with transparent corners so that the mask is built.
void SetUpBoard() {
  velmora_test::ResetAll<velmora_test::Layer::kPicture>();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
  qim::SetTransparentColour(kSkin);
  for (int32_t y = 2; y <= 1 + kTileH * kSheetRows; ++y) {
    for (int32_t x = 2; x <= 1 + kTileW * kSheetColumns; ++x) {
      const int32_t tx = (x - 2) % kTileW;
      const int32_t ty = (y - 2) % kTileH;
      const bool corner = (tx < 3 || tx >= kTileW - 3) && (ty < 3 || ty >= kTileH - 3);
      qim::SetStorePixel(x, y, corner ? kSkin : tavixunit::MakeColour(x % 256, y % 256, (x + y) % 256));
    }
  }
  for (int32_t k = 0; k < kSheetColumns * kSheetRows; ++k) {
    const int32_t x1 = 1 + (k % kSheetColumns) * kTileW;
    const int32_t y1 = 1 + (k / kSheetColumns) * kTileH;
    qim::RegisterPicture("t" + std::to_string(k + 1), x1, y1, x1 + kTileW, y1 + kTileH);
  }
}

void BM_DrawPictureFastMaskedTile(benchmark::State& state) {
  SetUpBoard();
  qim::DrawPictureFast("t7", 200, 200);  // builds the ready image and mask once
  for (auto _ : state) qim::DrawPictureFast("t7", 200, 200);
}
BENCHMARK(BM_DrawPictureFastMaskedTile);

void BM_DrawPictureTile(benchmark::State& state) {
  SetUpBoard();
  for (auto _ : state) qim::DrawPicture("t7", 200, 200);
}
BENCHMARK(BM_DrawPictureTile);

void BM_DrawBoardFast(benchmark::State& state) {
  SetUpBoard();
  std::string names[84];
  for (int32_t k = 0; k < 84; ++k) names[k] = "t" + std::to_string(k % 45 + 1);
  for (auto _ : state) {
    for (int32_t k = 0; k < 84; ++k) qim::DrawPictureFast(names[k], 30 + (k % 12) * 78, 20 + (k / 12) * 97);
  }
}
BENCHMARK(BM_DrawBoardFast)->Unit(benchmark::kMicrosecond);

void BM_LoadJpegSheet(benchmark::State& state) {
  SetUpBoard();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qim_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  qim::Bitmap sheet;
  sheet.width = kTileW * kSheetColumns;
  sheet.height = kTileH * kSheetRows;
  for (int32_t y = 0; y < sheet.height; ++y) {
    for (int32_t x = 0; x < sheet.width; ++x) {
      sheet.pixels.push_back(static_cast<uint32_t>(((x * 7) % 256) << 16 | ((y * 5) % 256) << 8 | ((x ^ y) % 256)));
    }
  }
  const std::vector<uint8_t> bytes = qim::EncodeJpeg(sheet, 90);
  std::ofstream("ancient.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  qim::SetLoadPosition(1, 500);
  for (auto _ : state) {
    qim::LoadJpegPicture("ancient.jpg");
    qim::RemovePicture("ancient");
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadJpegSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
