// Reading .qim files: a large "qim1" picture (a colour and a pixel command for every pixel, the
// worst case of the compact body) and the same picture in bracketed "qim" commands.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "picture/qim_file.h"
#include "picture/store.h"

namespace {

constexpr int32_t kColumns = 1200;
constexpr int32_t kRows = 800;

// A picture whose every pixel has a colour of its own.
std::string MakePicture(bool compact) {
  std::string text = compact ? "{*picture=qim1*[BK(0,0,0)][LENGTH(1200)][WIDTH(800)]&\r\n"
                             : "{*picture=qim*[BK(0,0,0)][LENGTH(1200)][WIDTH(800)]\r\n";
  for (int32_t y = 1; y <= kRows; ++y) {
    for (int32_t x = 1; x <= kColumns; ++x) {
      const std::string r = std::to_string(x % 256), g = std::to_string(y % 256), b = std::to_string((x + y) % 256);
      const std::string xs = std::to_string(x), ys = std::to_string(y);
      text += compact ? "c" + r + "," + g + "," + b + "p" + xs + "," + ys
                      : "[C(" + r + "," + g + "," + b + ")][P(" + xs + "," + ys + ")]";
    }
    text += "\r\n";
  }
  return text + "}";
}

// The files live in a folder of their own, made current for the reader.
class QimFiles {
 public:
  QimFiles() {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() / ("qim_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    std::ofstream("big1.qim", std::ios::binary) << MakePicture(true);
    std::ofstream("big.qim", std::ios::binary) << MakePicture(false);
  }
  ~QimFiles() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

void ReadFile(benchmark::State& bench, const char* name) {
  static QimFiles files;
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(std::string(name) + ".qim"));
  qim::SetLoadPosition(10, 10);
  for (auto _ : bench) qim::ReadQimFile(name);
  bench.SetBytesProcessed(bench.iterations() * bytes);
  bench.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadQimFileCompact(benchmark::State& bench) { ReadFile(bench, "big1"); }
void BM_ReadQimFileBracketed(benchmark::State& bench) { ReadFile(bench, "big"); }

BENCHMARK(BM_ReadQimFileCompact)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadQimFileBracketed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
