// The helps of a stuck player: MovesLeft on full and half-cleared boards, the stuck test after a
// pair, a hint (the first legal pair), the solver over 10,000 stated deals (median and worst time,
// nodes, how many end "unknown", the share that can be cleared), the shuffle, and what the
// solvable-deals setting costs per deal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "platform/testing.h"

namespace {

using velmora::BoardCells;
using velmora::kCells;
using velmora::kColumns;

// The deals the solver runs over: 10,000, or VELMORA_BENCH_DEALS on a slow machine.
uint32_t DealCount() {
  const char* text = std::getenv("VELMORA_BENCH_DEALS");
  const long count = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  return count > 0 ? static_cast<uint32_t>(count) : 10000;
}

BoardCells Deal(uint32_t number) {
  velmora::DealNumberedBoard(number);
  return velmora::CurrentCells();
}

void Apply(const BoardCells& cells) {
  for (int32_t i = 0; i < kCells; ++i) velmora::SetCell(i % kColumns + 1, i / kColumns + 1, cells[i]);
}

// Deals with half of their tiles taken off by legal pairs, as a game in its middle has them.
const std::vector<BoardCells>& HalfPlayed() {
  static const std::vector<BoardCells> boards = [] {
    std::vector<BoardCells> result;
    std::mt19937 random(11);
    for (uint32_t deal = 0; deal < 300; ++deal) {
      BoardCells cells = Deal(deal * 7919);
      for (int32_t taken = 0; taken < kCells / 4; ++taken) {
        const std::vector<velmora::CellPair> pairs = velmora::LegalPairsOn(cells);
        if (pairs.empty()) break;
        const velmora::CellPair& pair = pairs[random() % pairs.size()];
        cells[velmora::CellIndex(pair.one.column, pair.one.row)] = 0;
        cells[velmora::CellIndex(pair.two.column, pair.two.row)] = 0;
      }
      result.push_back(cells);
    }
    return result;
  }();
  return boards;
}

void BM_MovesLeftFullBoard(benchmark::State& state) {
  std::vector<BoardCells> boards;
  for (uint32_t deal = 0; deal < 100; ++deal) boards.push_back(Deal(deal));
  size_t next = 0;
  for (auto _ : state) {
    Apply(boards[next++ % boards.size()]);
    benchmark::DoNotOptimize(velmora::MovesLeft());
  }
}
BENCHMARK(BM_MovesLeftFullBoard)->Unit(benchmark::kMicrosecond);

void BM_MovesLeftHalfPlayed(benchmark::State& state) {
  const auto& boards = HalfPlayed();
  size_t next = 0;
  for (auto _ : state) {
    Apply(boards[next++ % boards.size()]);
    benchmark::DoNotOptimize(velmora::MovesLeft());
  }
}
BENCHMARK(BM_MovesLeftHalfPlayed)->Unit(benchmark::kMicrosecond);

// What the game runs after every pair that leaves the board.
void BM_StuckCheckAfterPair(benchmark::State& state) {
  const auto& boards = HalfPlayed();
  size_t next = 0;
  for (auto _ : state) {
    Apply(boards[next++ % boards.size()]);
    benchmark::DoNotOptimize(velmora::BoardStuck());
  }
}
BENCHMARK(BM_StuckCheckAfterPair)->Unit(benchmark::kMicrosecond);

// A hint shows one legal pair: the list of them, from which the next is taken.
void BM_Hint(benchmark::State& state) {
  const auto& boards = HalfPlayed();
  size_t next = 0;
  for (auto _ : state) {
    Apply(boards[next++ % boards.size()]);
    const std::vector<velmora::CellPair> pairs = velmora::LegalPairs();
    benchmark::DoNotOptimize(pairs.empty() ? nullptr : &pairs.front());
  }
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

// A hint's wait: the solver within the hint's budget on deals 0..999 after 0, 10, 20 and 30 pairs,
// taken by a random player (so often off any way to clear) and timed alone; the 99th percentile and
// the worst per stage, and how often the hint had to search on aside.
void BM_HintByStage(benchmark::State& state) {
  const int32_t taken_pairs = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::vector<double> times;
    int32_t aside = 0;
    std::mt19937 random(5);
    for (uint32_t deal = 0; deal < 1000; ++deal) {
      BoardCells cells = Deal(deal);
      for (int32_t taken = 0; taken < taken_pairs; ++taken) {
        const std::vector<velmora::CellPair> pairs = velmora::LegalPairsOn(cells);
        if (pairs.empty()) break;
        const velmora::CellPair& pair = pairs[random() % pairs.size()];
        cells[velmora::CellIndex(pair.one.column, pair.one.row)] = 0;
        cells[velmora::CellIndex(pair.two.column, pair.two.row)] = 0;
      }
      const auto start = std::chrono::steady_clock::now();
      const velmora::Solution solution = velmora::SolveBoard(cells, velmora::kHintSolverBudget);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (solution.answer == velmora::SolveAnswer::kUnknown) ++aside;
    }
    std::sort(times.begin(), times.end());
    state.SetIterationTime(0);
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["worst_ms"] = times.back();
    state.counters["searched_aside"] = aside;
  }
}
BENCHMARK(BM_HintByStage)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The solver on every stated deal 0..9999, each timed alone; the figures go out as counters.
void BM_SolverOnStatedDeals(benchmark::State& state) {
  const uint32_t deal_count = DealCount();
  for (auto _ : state) {
    std::vector<double> times;
    std::vector<int64_t> nodes;
    int32_t cleared = 0;
    int32_t unknown = 0;
    for (uint32_t deal = 0; deal < deal_count; ++deal) {
      const BoardCells cells = Deal(deal);
      const auto start = std::chrono::steady_clock::now();
      const velmora::Solution solution = velmora::SolveBoard(cells);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      nodes.push_back(solution.nodes);
      if (solution.answer == velmora::SolveAnswer::kCleared) ++cleared;
      if (solution.answer == velmora::SolveAnswer::kUnknown) ++unknown;
    }
    std::vector<double> sorted_times = times;
    std::sort(sorted_times.begin(), sorted_times.end());
    std::sort(nodes.begin(), nodes.end());
    state.SetIterationTime(0);
    state.counters["median_ms"] = sorted_times[sorted_times.size() / 2];
    state.counters["p99_ms"] = sorted_times[sorted_times.size() * 99 / 100];
    state.counters["worst_ms"] = sorted_times.back();
    state.counters["median_nodes"] = static_cast<double>(nodes[nodes.size() / 2]);
    state.counters["worst_nodes"] = static_cast<double>(nodes.back());
    state.counters["cleared"] = cleared;
    state.counters["unknown"] = unknown;
    state.counters["no_solution"] = static_cast<double>(deal_count) - cleared - unknown;
    state.counters["deals"] = deal_count;
    state.counters["cleared_share_pct"] = 100.0 * cleared / deal_count;
  }
}
BENCHMARK(BM_SolverOnStatedDeals)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The shuffle of a half-played board until an arrangement can be cleared; median and worst.
void BM_ShuffleSolvable(benchmark::State& state) {
  const auto& boards = HalfPlayed();
  for (auto _ : state) {
    std::vector<double> times;
    int32_t clearable = 0;
    for (size_t k = 0; k < boards.size(); ++k) {
      Apply(boards[k]);
      const auto start = std::chrono::steady_clock::now();
      const velmora::ShuffleOutcome outcome = velmora::Shuffle(static_cast<uint32_t>(k));
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (outcome.clearable) ++clearable;
    }
    std::sort(times.begin(), times.end());
    state.SetIterationTime(0);
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["clearable_pct"] = 100.0 * clearable / static_cast<double>(boards.size());
  }
}
BENCHMARK(BM_ShuffleSolvable)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The solvable-deals setting: deals numbered one after another until the solver clears one, as
// the game does; the cost of a deal so made, from 1,000 starting numbers.
void BM_SolvableDeal(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> times;
    std::vector<int32_t> tries;
    for (uint32_t start_number = 0; start_number < 1000; ++start_number) {
      const auto start = std::chrono::steady_clock::now();
      uint32_t number = start_number * 1000;
      int32_t deals = 1;
      while (deals < 1000 && velmora::SolveBoard(Deal(number)).answer != velmora::SolveAnswer::kCleared) {
        ++number;
        ++deals;
      }
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      tries.push_back(deals);
    }
    std::sort(times.begin(), times.end());
    std::sort(tries.begin(), tries.end());
    state.SetIterationTime(0);
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["worst_deals"] = tries.back();
  }
}
BENCHMARK(BM_SolvableDeal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
