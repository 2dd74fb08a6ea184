// The solver over the stated deals 0..N-1 (10,000, or VELMORA_BENCH_DEALS), each timed alone on one
// core: how many clear, how many are proved dead, how many end "unknown" and how often the node
// budget stopped it; the median, 99th percentile and worst time. With VELMORA_BENCH_LIST set, every
// deal slower than that many ms is listed with its answer and nodes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  return value > 0 ? value : fallback;
}

const char* AnswerText(velmora::SolveAnswer answer) {
  switch (answer) {
    case velmora::SolveAnswer::kCleared: return "cleared";
    case velmora::SolveAnswer::kNoSolution: return "no solution";
    case velmora::SolveAnswer::kUnknown: return "unknown";
  }
  return "";
}

}  // namespace

int main() {
  const auto deals = static_cast<uint32_t>(EnvNumber("VELMORA_BENCH_DEALS", 10000));
  const double list_over = static_cast<double>(EnvNumber("VELMORA_BENCH_LIST", 1000000));
  std::vector<double> times;
  int32_t cleared = 0;
  int32_t dead = 0;
  int32_t unknown = 0;
  int64_t worst_nodes = 0;
  for (uint32_t deal = 0; deal < deals; ++deal) {
    velmora::DealNumberedBoard(deal);
    const velmora::BoardCells cells = velmora::CurrentCells();
    const auto start = std::chrono::steady_clock::now();
    const velmora::Solution solution = velmora::SolveBoard(cells);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back(ms);
    worst_nodes = std::max(worst_nodes, solution.nodes);
    if (solution.answer == velmora::SolveAnswer::kCleared) ++cleared;
    if (solution.answer == velmora::SolveAnswer::kNoSolution) ++dead;
    if (solution.answer == velmora::SolveAnswer::kUnknown) ++unknown;
    if (ms > list_over) {
      std::printf("deal %u: %s, %lld nodes, %.1f ms\n", deal, AnswerText(solution.answer),
                  static_cast<long long>(solution.nodes), ms);
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("deals %u: cleared %d, no solution %d, unknown %d (the budget of %lld nodes reached %d times)\n", deals,
              cleared, dead, unknown, static_cast<long long>(velmora::kSolverBudget), unknown);
  std::printf("time per deal: median %.3f ms, p99 %.3f ms, worst %.3f ms; most nodes %lld\n", times[times.size() / 2],
              times[times.size() * 99 / 100], times.back(), static_cast<long long>(worst_nodes));
  return 0;
}
