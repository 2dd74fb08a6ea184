// The record's two pictures, drawn with the platform's lines and boxes into a rectangle of the
// window: the win times of the latest wins as a line over time with the best one marked, and a
// histogram of all the win times kept. Where each point and bar goes is a plain function, so the
// tests can name the pixels of a known series.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// ---- Layout --------------------------------------------------------------------------------------
struct PlotArea {  // window pixels, edges included; the frame is drawn on the edges
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};
struct PlotColours {
  uint32_t ground = 0;  // inside the frame
  uint32_t ink = 0;     // frame, line and bars
  uint32_t mark = 0;    // the best time's square
};
constexpr int32_t kPlotInset = 8;  // between the frame and the points or bars
constexpr int32_t kMarkHalf = 4;   // the best time's square is 9 by 9 around its point
constexpr int32_t kHistogramBins = 12;
constexpr int32_t kBarGap = 2;  // pixels between two bars

// The point of the `index`-th of `count` times (0-based, oldest left); the top of the inside is
// `top_time`, its bottom 0. One time alone stands in the middle.
int32_t PlotX(const PlotArea& area, int32_t index, int32_t count);
int32_t PlotY(const PlotArea& area, int32_t time, int32_t top_time);
struct HistogramBin {
  int32_t from = 0;  // ms, included
  int32_t to = 0;    // ms, excluded
  int32_t count = 0;
};
// kHistogramBins bins of one width from the fastest time to past the slowest; none without times.
std::vector<HistogramBin> HistogramBins(const std::vector<int32_t>& times);
int32_t BarLeft(const PlotArea& area, int32_t bin);   // the bin's bar, left edge
int32_t BarRight(const PlotArea& area, int32_t bin);  // right edge, included
int32_t BarTop(const PlotArea& area, int32_t count, int32_t most);

// ---- Drawing -------------------------------------------------------------------------------------
// The frame and the ground, then the times as a line, oldest left, the first best one marked.
void DrawWinTimeLine(const PlotArea& area, const std::vector<int32_t>& times, const PlotColours& colours);
// The frame and the ground, then a bar per bin as tall as its count against the fullest bin.
void DrawWinTimeHistogram(const PlotArea& area, const std::vector<int32_t>& times, const PlotColours& colours);

}  // namespace velmora
