// The solver over the stated deals 0..N-1 (10,000, or VELMORA_BENCH_DEALS; from VELMORA_BENCH_FIRST
// on instead of 0 when set), each timed alone on one core: how many clear, how many are proved
// dead, how many end "unknown" and how often the node budget stopped it; the median, 99th
// percentile and worst time, by the clock and by the processor time the solver's thread was given
// (the same on a quiet machine; on a busy one the second is the solver's own). With
// VELMORA_BENCH_LIST set, every deal slower than that many ms is listed with its answer and nodes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// Milliseconds of processor time this thread has had.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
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
  const auto first = static_cast<uint32_t>(EnvNumber("VELMORA_BENCH_FIRST", 0));
  const double list_over = static_cast<double>(EnvNumber("VELMORA_BENCH_LIST", 1000000));
  std::vector<double> times;
  std::vector<double> thread_times;
  int32_t cleared = 0;
  int32_t dead = 0;
  int32_t unknown = 0;
  int64_t worst_nodes = 0;
  for (uint32_t deal = first; deal < first + deals; ++deal) {
    velmora::DealNumberedBoard(deal);
    const velmora::BoardCells cells = velmora::CurrentCells();
    const double thread_start = ThreadMs();
    const auto start = std::chrono::steady_clock::now();
    const velmora::Solution solution = velmora::SolveBoard(cells);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back(ms);
    thread_times.push_back(ThreadMs() - thread_start);
    worst_nodes = std::max(worst_nodes, solution.nodes);
    if (solution.answer == velmora::SolveAnswer::kCleared) ++cleared;
    if (solution.answer == velmora::SolveAnswer::kNoSolution) ++dead;
    if (solution.answer == velmora::SolveAnswer::kUnknown) ++unknown;
    if (ms > list_over) {
      std::printf("deal %u: %s, %lld nodes, %.1f ms (%.1f ms of processor time)\n", deal, AnswerText(solution.answer),
                  static_cast<long long>(solution.nodes), ms, thread_times.back());
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(thread_times.begin(), thread_times.end());
  std::printf("deals %u from %u: cleared %d, no solution %d, unknown %d (the budget of %lld nodes reached %d times)\n",
              deals, first, cleared, dead, unknown, static_cast<long long>(velmora::kSolverBudget), unknown);
  std::printf("time per deal: median %.3f ms, p99 %.3f ms, worst %.3f ms; most nodes %lld\n", times[times.size() / 2],
              times[times.size() * 99 / 100], times.back(), static_cast<long long>(worst_nodes));
  std::printf("processor time per deal: median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
              thread_times[thread_times.size() / 2], thread_times[thread_times.size() * 99 / 100], thread_times.back());
  return 0;
}
