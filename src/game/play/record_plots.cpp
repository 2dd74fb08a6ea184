// The record's line of win times and histogram.
#include "game/play/record_plots.h"

#include <algorithm>

#include "platform/draw.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

// Draws a list of win times as a line chart or as a histogram inside a framed rectangle. Both
// drawings paint the ground and frame first, then turn times and counts into pixels through the
// layout functions, which keep kPlotInset pixels clear of each edge. Nothing is kept between
// calls.
constexpr int32_t kLineWidth = 2;

void DrawGround(const PlotArea& area, const PlotColours& colours) {
  tu::FillBox(area.x1, area.y1, area.x2, area.y2, colours.ink, colours.ground);
  tu::DrawFrame(area.x1, area.y1, area.x2, area.y2, colours.ink);
}

}  // namespace

// ============================================================================================
// Layout
// ============================================================================================
int32_t PlotX(const PlotArea& area, int32_t index, int32_t count) {
  const int32_t left = area.x1 + kPlotInset;
  const int32_t width = area.x2 - kPlotInset - left;
  // This also guards the division below, where a count of 1 would give a divisor of 0.
  if (count <= 1) return left + width / 2;
  // Multiplying first, in 64 bits, keeps precision without overflow: with x1 0 and x2 116, index 1
  // of 5 lands at 8 + 100 * 1 / 4 = 33.
  return left + static_cast<int32_t>(int64_t{width} * index / (count - 1));
}

int32_t PlotY(const PlotArea& area, int32_t time, int32_t top_time) {
  const int32_t bottom = area.y2 - kPlotInset;
  const int32_t height = bottom - (area.y1 + kPlotInset);
  if (top_time <= 0) return bottom;
  // Screen y grows downwards, so longer times are subtracted further from the bottom; the clamp
  // holds times outside 0 to top_time at the edges.
  return bottom - static_cast<int32_t>(int64_t{height} * std::clamp(time, 0, top_time) / top_time);
}

std::vector<HistogramBin> HistogramBins(const std::vector<int32_t>& times) {
  if (times.empty()) return {};
  const auto [low, high] = std::minmax_element(times.begin(), times.end());
  // The + 1 keeps the width above 0 and the slowest time inside the last bin. Times from 10 to 34
  // give 24 / 12 + 1 = 3, so 34 falls in bin 24 / 3 = 8; a width of 2 would put it in bin 12, past
  // the end.
  const int32_t width = (*high - *low) / kHistogramBins + 1;
  std::vector<HistogramBin> bins(kHistogramBins);
  for (int32_t k = 0; k < kHistogramBins; ++k) {
    bins[static_cast<size_t>(k)].from = *low + k * width;
    bins[static_cast<size_t>(k)].to = *low + (k + 1) * width;
  }
  for (const int32_t time : times) ++bins[static_cast<size_t>((time - *low) / width)].count;
  return bins;
}

int32_t BarLeft(const PlotArea& area, int32_t bin) {
  const int32_t left = area.x1 + kPlotInset;
  return left + (area.x2 - kPlotInset - left) * bin / kHistogramBins;
}

// For the last bin this asks for the left edge of bin 12, which is the inside's right edge.
int32_t BarRight(const PlotArea& area, int32_t bin) { return BarLeft(area, bin + 1) - kBarGap; }

int32_t BarTop(const PlotArea& area, int32_t count, int32_t most) {
  const int32_t bottom = area.y2 - kPlotInset;
  if (most <= 0) return bottom;
  return bottom - (bottom - (area.y1 + kPlotInset)) * count / most;
}

// ============================================================================================
// Drawing
// ============================================================================================
void DrawWinTimeLine(const PlotArea& area, const std::vector<int32_t>& times, const PlotColours& colours) {
  DrawGround(area, colours);
  if (times.empty()) return;
  const int32_t count = static_cast<int32_t>(times.size());
  const int32_t top = *std::max_element(times.begin(), times.end());
  const int32_t line_width = tu::LineWidth();
  tu::SetLineWidth(kLineWidth);
  // A single time draws no segment and shows only as the mark.
  for (int32_t k = 1; k < count; ++k) {
    tu::DrawLine(PlotX(area, k - 1, count), PlotY(area, times[static_cast<size_t>(k - 1)], top), PlotX(area, k, count),
                 PlotY(area, times[static_cast<size_t>(k)], top), colours.ink);
  }
  // The width is the platform's setting, so the caller's value is put back.
  tu::SetLineWidth(line_width);
  const auto best = std::min_element(times.begin(), times.end());
  const int32_t x = PlotX(area, static_cast<int32_t>(best - times.begin()), count);
  const int32_t y = PlotY(area, *best, top);
  tu::FillBox(x - kMarkHalf, y - kMarkHalf, x + kMarkHalf, y + kMarkHalf, colours.mark, colours.mark);
}

void DrawWinTimeHistogram(const PlotArea& area, const std::vector<int32_t>& times, const PlotColours& colours) {
  DrawGround(area, colours);
  // Without times there are no bins, and the frame stays empty.
  const std::vector<HistogramBin> bins = HistogramBins(times);
  int32_t most = 0;
  for (const HistogramBin& bin : bins) most = std::max(most, bin.count);
  const int32_t bottom = area.y2 - kPlotInset;
  for (int32_t k = 0; k < static_cast<int32_t>(bins.size()); ++k) {
    const int32_t count = bins[static_cast<size_t>(k)].count;
    if (count == 0) continue;
    tu::FillBox(BarLeft(area, k), BarTop(area, count, most), BarRight(area, k), bottom, colours.ink, colours.ink);
  }
}

}  // namespace velmora
