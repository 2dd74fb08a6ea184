// PairAllowed on half-cleared boards (mean per call, and each call timed alone for the median,
// the 99th percentile and the worst), on a board built to make the walk search long, and DealBoard.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "game/engine/rules.h"
#include "platform/testing.h"

namespace {

using velmora::kCells;
using velmora::kColumns;
using velmora::kRows;

struct Query {
  int32_t column1, row1, column2, row2;
};
struct Position {
  std::array<uint8_t, kCells> cells;
  std::vector<Query> queries;  // every ordered pair of tiles of one kind
};

void Apply(const Position& position) {
  for (int32_t i = 0; i < kCells; ++i) velmora::SetCell(i % kColumns + 1, i / kColumns + 1, position.cells[i]);
}

// Real deals with half of the cells (a random 42) cleared.
const std::vector<Position>& HalfClearedPositions() {
  static const std::vector<Position> positions = [] {
    std::vector<Position> result;
    std::mt19937 random(7);
    for (uint32_t deal = 0; deal < 500; ++deal) {
      tavixunit::testing::SetTickCount(deal * 104729);
      velmora::DealBoard();
      std::array<int32_t, kCells> order;
      for (int32_t i = 0; i < kCells; ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), random);
      for (int32_t i = 0; i < kCells / 2; ++i) velmora::SetCell(order[i] % kColumns + 1, order[i] / kColumns + 1, 0);
      Position position;
      for (int32_t i = 0; i < kCells; ++i) position.cells[i] = velmora::Cell(i % kColumns + 1, i / kColumns + 1);
      for (int32_t one = 0; one < kCells; ++one) {
        for (int32_t two = 0; two < kCells; ++two) {
          if (one != two && position.cells[one] != 0 && position.cells[one] == position.cells[two]) {
            position.queries.push_back(
                {one % kColumns + 1, one / kColumns + 1, two % kColumns + 1, two / kColumns + 1});
          }
        }
      }
      result.push_back(position);
    }
    return result;
  }();
  return positions;
}

void BM_PairAllowedMean(benchmark::State& state) {
  const auto& positions = HalfClearedPositions();
  int64_t calls = 0;
  for (auto _ : state) {
    for (const Position& position : positions) {
      state.PauseTiming();
      Apply(position);
      state.ResumeTiming();
      for (const Query& q : position.queries) {
        benchmark::DoNotOptimize(velmora::PairAllowed(q.column1, q.row1, q.column2, q.row2));
      }
      calls += static_cast<int64_t>(position.queries.size());
    }
  }
  // Shown as seconds per call ("575n" is 575 ns).
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PairAllowedMean)->Unit(benchmark::kMillisecond);

// Each query is timed alone five times and keeps its fastest time, so that a moment in which the
// machine ran something else does not count as the query's cost. Clock reading is included.
void BM_PairAllowedEachCall(benchmark::State& state) {
  const auto& positions = HalfClearedPositions();
  std::vector<double> times;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    double total = 0;
    for (const Position& position : positions) {
      Apply(position);
      for (const Query& q : position.queries) {
        double fastest = 1e18;
        for (int32_t attempt = 0; attempt < 5; ++attempt) {
          const auto start = Clock::now();
          benchmark::DoNotOptimize(velmora::PairAllowed(q.column1, q.row1, q.column2, q.row2));
          fastest = std::min(fastest, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        }
        times.push_back(fastest);
        total += fastest;
      }
    }
    state.SetIterationTime(total * 1e-9);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ns"] = times[times.size() / 2];
  state.counters["p99_ns"] = times[times.size() * 99 / 100];
  state.counters["worst_ns"] = times.back();
  state.counters["queries"] = static_cast<double>(times.size());
  state.counters["clock_ns"] = [] {
    double fastest = 1e18;
    for (int32_t i = 0; i < 1000; ++i) {
      const auto start = Clock::now();
      fastest = std::min(fastest, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return fastest;
  }();
}
BENCHMARK(BM_PairAllowedEachCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A wide open board whose target is walled in: every walk runs the full length of the board and
// branches at every cell before the answer is no.
void BM_PairAllowedWalledInTarget(benchmark::State& state) {
  velmora::ClearBoard();
  velmora::SetCell(10, 4, 1);
  for (int32_t column = 9; column <= 11; ++column) {
    for (int32_t row = 3; row <= 5; ++row) {
      if (column != 10 || row != 4) velmora::SetCell(column, row, 2);
    }
  }
  velmora::SetCell(3, 4, 1);
  for (auto _ : state) benchmark::DoNotOptimize(velmora::PairAllowed(3, 4, 10, 4));
}
BENCHMARK(BM_PairAllowedWalledInTarget);

void BM_DealBoard(benchmark::State& state) {
  uint32_t tick = 0;
  for (auto _ : state) {
    tavixunit::testing::SetTickCount(++tick);
    velmora::DealBoard();
  }
}
BENCHMARK(BM_DealBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
