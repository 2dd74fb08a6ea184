// The generator's parts, each made in memory and encoded, and the whole game folder.
#include <benchmark/benchmark.h>

#include "gamedata/font.h"
#include "gamedata/generate.h"

namespace gd = gamedata;

static void BM_TileSheet(benchmark::State& state) {
  // Opened before the loop, so the time of this call stays out of the figure; only drawing and
  // encoding are measured.
  gd::OpenFonts();
  for (auto _ : state) benchmark::DoNotOptimize(gd::EncodeJpeg(gd::MakeTileSheet(), 95));
}
BENCHMARK(BM_TileSheet)->Unit(benchmark::kMillisecond);

static void BM_Skins(benchmark::State& state) {
  gd::OpenFonts();
  // One iteration makes and encodes every piece of all skins, numbered from 1 to kSkinCount
  // inclusive, so the time reported is for the whole set and grows when a skin is added.
  for (auto _ : state)
    for (int32_t skin = 1; skin <= gd::kSkinCount; ++skin)
      for (const gd::SkinPiece& piece : gd::MakeSkinPieces(skin))
        benchmark::DoNotOptimize(gd::EncodeQim(piece.image, piece.name));
}
BENCHMARK(BM_Skins)->Unit(benchmark::kMillisecond);

static void BM_Sounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gd::MakeSounds());
}
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond);

static void BM_FullPictures(benchmark::State& state) {
  gd::OpenFonts();
  // The three pictures share one iteration, so the figure is their sum.
  for (auto _ : state) {
    benchmark::DoNotOptimize(gd::EncodeJpeg(gd::MakeSplash(), 90));
    benchmark::DoNotOptimize(gd::EncodeJpeg(gd::MakeWinPicture(), 90));
    benchmark::DoNotOptimize(gd::EncodeJpeg(gd::MakeInstructions(), 90));
  }
}
BENCHMARK(BM_FullPictures)->Unit(benchmark::kMillisecond);

static void BM_WholeGameFolder(benchmark::State& state) {
  // Nothing is prepared ahead of the loop, so any setup done inside MakeGameFolder counts in the
  // time.
  for (auto _ : state) benchmark::DoNotOptimize(gd::MakeGameFolder());
}
BENCHMARK(BM_WholeGameFolder)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
