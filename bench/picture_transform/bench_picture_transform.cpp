// LoadBmpPicture of a 1024 x 768 24-bit file, FlipPicture and ScaleColours of a 666 x 465 picture
// (the size of the game's tile sheet), and DrawRotated of one 74 x 93 tile.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "picture/bmp.h"
#include "picture/effects.h"
#include "picture/store.h"
#include "picture/transform.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// A fresh window and store with a picture of w x h cells of varied colours at (1, 1).
void SetUpPicture(const std::string& name, int32_t w, int32_t h) {
  tavixunit::testing::ResetHeadless();
  qim::ResetStoreModule();
  qim::ResetEffectsState();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
  // The cells start one past the registered corner: with w = 666 they cover x = 2 to 667, while
  // the picture is registered from 1 to 667, so the corners differ by exactly the width.
  for (int32_t y = 2; y <= h + 1; ++y) {
    for (int32_t x = 2; x <= w + 1; ++x)
      qim::SetStorePixel(x, y, tavixunit::MakeColour(x % 256, y % 256, (x ^ y) % 256));
  }
  qim::RegisterPicture(name, 1, 1, 1 + w, 1 + h);
}

// A 1024 x 768 24-bit BMP in a folder of its own, made current for the loader.
class BmpFolder {
 public:
  BmpFolder() {
    previous_ = std::filesystem::current_path();
    // The process id keeps two runs at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("qim_bmp_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    constexpr int32_t kW = 1024, kH = 768;
    std::string file = "BM";
    // BMP numbers are stored low byte first: 54 is written as the bytes 54, 0, 0, 0.
    const auto le32 = [&file](uint32_t v) {
      for (int k = 0; k < 4; ++k) file += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto le16 = [&file](uint32_t v) {
      file += static_cast<char>(v & 0xFF);
      file += static_cast<char>(v >> 8);
    };
    // The file size: 54 header bytes and 1024 * 768 * 3 pixel bytes make 2359350.
    le32(54 + kW * kH * 3);
    le32(0);
    // The pixels start after the 14-byte file header and the 40-byte info header, whose own size
    // comes next.
    le32(54);
    le32(40);
    le32(kW);
    le32(kH);
    le16(1);
    le16(24);
    // Six zero fields, 24 bytes, complete the 40-byte info header; the first of them marks the
    // pixels as uncompressed.
    for (int k = 0; k < 6; ++k) le32(0);
    // A BMP row must fill a multiple of four bytes. 1024 * 3 = 3072 already does, so no padding is
    // written; a width such as 1023 would need it.
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) {
        // The bytes of a pixel go in the order blue, green, red.
        file += static_cast<char>(x & 0xFF);
        file += static_cast<char>(y & 0xFF);
        file += static_cast<char>((x + y) & 0xFF);
      }
    }
    std::FILE* out = std::fopen("big.bmp", "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  ~BmpFolder() {
    // Leaves the folder before deleting it, so that the process is not left in a removed
    // directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

void BM_LoadBmpPicture1024x768(benchmark::State& state) {
  // Static, so the file is written once, outside the timing, and stays until the process exits
  // however often the benchmark is run.
  static BmpFolder folder;
  tavixunit::testing::ResetHeadless();
  qim::ResetStoreModule();
  qim::SetLoadPosition(10, 10);
  for (auto _ : state) {
    // Emptying the store is part of the measured time. It keeps the loads from piling up, which is
    // why the check after the loop expects exactly one picture.
    qim::ResetPictureStore();
    qim::SetLoadPosition(10, 10);
    qim::LoadBmpPicture("big");
  }
  if (qim::PictureCount() != 1) state.SkipWithError("the BMP did not load");
}
BENCHMARK(BM_LoadBmpPicture1024x768)->Unit(benchmark::kMillisecond);

void BM_FlipPicture666x465(benchmark::State& state, const char* mode) {
  SetUpPicture("sheet", 666, 465);
  for (auto _ : state) qim::FlipPicture("sheet", mode);
}
BENCHMARK_CAPTURE(BM_FlipPicture666x465, horizontaly, "HORIZONTALY")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlipPicture666x465, verticaly, "VERTICALY")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlipPicture666x465, color, "COLOR")->Unit(benchmark::kMicrosecond);

void BM_ScaleColours666x465(benchmark::State& state, const char* channel) {
  SetUpPicture("sheet", 666, 465);
  for (auto _ : state) qim::ScaleColours("sheet", channel, 99.5);
}
BENCHMARK_CAPTURE(BM_ScaleColours666x465, all, "ALL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScaleColours666x465, red, "RED")->Unit(benchmark::kMicrosecond);

void BM_DrawRotatedTile(benchmark::State& state) {
  SetUpPicture("tile", 74, 93);
  qim::SetRotationQuality(static_cast<int32_t>(state.range(0)));
  double angle = 0;
  for (auto _ : state) {
    qim::DrawRotated("tile", 400, 300, angle);
    // The angle grows without wrapping, so the time is an average over many angles: 0, 7.5, 15 and
    // so on.
    angle += 7.5;
  }
}
BENCHMARK(BM_DrawRotatedTile)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
