// The Statistics window on the widget library's objects and GUI step, with the record's pictures.
#include "game/play/statistics_window.h"

#include <algorithm>

#include "game/play/actions.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "halloffame/halloffame.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

constexpr char kWindowCaption[] = "Statistics";
constexpr char kBoxCaption[] = "Statistics..";
constexpr char kCloseControl[] = "wnd_exit";
constexpr char kHeading[] = "statistics_heading";
constexpr char kLineCaption[] = "statistics_line_caption";
constexpr char kHistogramCaption[] = "statistics_histogram_caption";
constexpr char kNoTime[] = "-";

// The window and its rows, in window pixels.
constexpr int32_t kX1 = 130;
constexpr int32_t kY1 = 60;
constexpr int32_t kX2 = 870;
constexpr int32_t kY2 = 700;
constexpr int32_t kLeft = 160;
constexpr int32_t kModeRowY = 98;
constexpr int32_t kHeadingY = 140;
constexpr int32_t kFiguresY = 172;
constexpr int32_t kFigureRow = 24;
constexpr int32_t kValueX = 330;  // values of the left column
constexpr int32_t kRightX = 480;  // labels of the right column
constexpr int32_t kRightValueX = 660;
constexpr int32_t kCaptionGap = 22;  // from a caption's top to its picture
constexpr int32_t kButtonsY = 640;
constexpr int32_t kButtonGapInWindow = 10;

struct State {
  GameMode shown = GameMode::kPlain;
};
State state;

std::string TimeOrNone(int32_t time) { return time > 0 ? halloffame::TimeText(time) : kNoTime; }

std::string RunText(int32_t now, int32_t best) { return std::to_string(now) + " (best " + std::to_string(best) + ")"; }

std::string DayText(const DailyResult* day) {
  if (day == nullptr) return "not played yet";
  switch (day->result) {
    case GameResult::kWon: return "won in " + halloffame::TimeText(day->time);
    case GameResult::kAssisted: return "won with help in " + halloffame::TimeText(day->time);
    case GameResult::kAbandoned: break;
  }
  return "abandoned";
}

void Comment(const std::string& name, const std::string& caption, int32_t x, int32_t y) {
  tavixgui::CreateObject(name, "comment", caption, kStatisticsWindow, "", "", x, y, 0, 0);
}

// Creates a button after the last one, or at (x, y) for the first; gives its right edge.
int32_t Button(const char* name, const std::string& caption, int32_t x, int32_t y) {
  tavixgui::CreateObject(name, "buttonc", caption, kStatisticsWindow, "", "", x, y, 0, 0);
  return tavixgui::GetObjectMetric(name, "X2") + kButtonGapInWindow;
}

std::string LineCaptionText(const std::vector<int32_t>& times) {
  if (times.empty()) return "No win without help yet: your win times will show here.";
  const int32_t best = *std::min_element(times.begin(), times.end());
  const int32_t top = *std::max_element(times.begin(), times.end());
  return "The last " + std::to_string(times.size()) + " wins, oldest left, 0 to " + halloffame::TimeText(top) +
         " high; the square is the best, " + halloffame::TimeText(best);
}

std::string HistogramCaptionText(const std::vector<int32_t>& times) {
  if (times.empty()) return "The histogram of all your win times, once you have won.";
  const auto [low, high] = std::minmax_element(times.begin(), times.end());
  return "All " + std::to_string(times.size()) + " win times: " + halloffame::TimeText(*low) + " on the left to " +
         halloffame::TimeText(*high) + " on the right";
}

void RebuildKeepingFocus(const std::string& focused) {
  BuildStatisticsWindow(state.shown);
  if (focused.empty() || tavixgui::FindObject(focused) <= 0) return;
  tavixgui::FocusObject(focused);
  tavixgui::DrawFocusFrame();
}

bool AskReset() {
  if (tu::ShowMessageBox(kBoxCaption, kResetQuestion, "YES/NO", "?", "APPLICATION", "no") != "yes") return false;
  GameRecord() = Record{};
  if (!SaveRecord()) {
    tu::ShowMessageBox(kBoxCaption, std::string(kRecordFile) + " could not be written: the old record is still in it.",
                       "OK", "!", "APPLICATION");
  }
  return true;
}

// The step drew the window again (a click on it, F5, the close question): its pictures too.
bool WindowRedrawn() {
  const std::string key = tu::UpperCase(tavixgui::LastKey());
  return key == "F5" || key == "F12" || tu::EqualsIgnoreCase(tavixgui::ActivatedName(), kStatisticsWindow);
}

}  // namespace

// ============================================================================================
// The window
// ============================================================================================
std::vector<std::pair<std::string, std::string>> StatisticsFigures(const Record& record, GameMode mode, int32_t today) {
  const ModeRecord& kept = ModeOf(record, mode);
  std::vector<std::pair<std::string, std::string>> lines = {
      {"Games played :", std::to_string(kept.started)},
      {"Won :", std::to_string(kept.won)},
      {"Won with help :", std::to_string(kept.assisted)},
      {"Abandoned :", std::to_string(kept.abandoned)},
      {"Best time :", TimeOrNone(kept.best)},
      {"Median time :", TimeOrNone(MedianWinTime(kept))},
      {"Wins in a row :", RunText(kept.run, kept.best_run)},
  };
  if (mode == GameMode::kDaily) {
    const DayRun run = DailyRun(record, today);
    lines.emplace_back("Today :", DayText(DayOf(record, today)));
    lines.emplace_back("Days in a row :", RunText(run.current, run.best));
  }
  return lines;
}

PlotColours StatisticsColours() {
  const uint32_t ground = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
  const uint32_t ink = tavixgui::ReadableTextColour(tu::MakeColour(0, 0, 0), ground);
  // Red on a light window, a light orange on a dark one: the mark stands out from the line either way.
  const bool light = tavixgui::RelativeLuminance(ground) > 0.4;
  return {ground, ink, light ? tu::MakeColour(200, 0, 0) : tu::MakeColour(255, 150, 90)};
}

void BuildStatisticsWindow(GameMode shown) {
  state.shown = shown;
  const Record& record = GameRecord();
  tavixgui::ResetObjects(0);
  // The texts stand on the window's background: black where it reads there, else white.
  tavixgui::SetCaptionColour(StatisticsColours().ink, "comment");
  tavixgui::CreateObject(kStatisticsWindow, "window", kWindowCaption, "", "", "", kX1, kY1, kX2, kY2);

  int32_t x = kLeft;
  for (int32_t k = 0; k < kModes; ++k) {
    x = Button(kStatisticsModeButtons[static_cast<size_t>(k)], kModeCaptions[static_cast<size_t>(k)], x, kModeRowY);
  }
  Comment(kHeading, std::string(kModeCaptions[static_cast<size_t>(shown)]) + " games", kLeft, kHeadingY);

  const auto figures = StatisticsFigures(record, shown, Today());
  const size_t left_rows = (figures.size() + 1) / 2;
  for (size_t k = 0; k < figures.size(); ++k) {
    const bool left = k < left_rows;
    const int32_t y = kFiguresY + static_cast<int32_t>(left ? k : k - left_rows) * kFigureRow;
    Comment("statistics_label" + std::to_string(k + 1), figures[k].first, left ? kLeft : kRightX, y);
    Comment("statistics_value" + std::to_string(k + 1), figures[k].second, left ? kValueX : kRightValueX, y);
  }

  const ModeRecord& kept = ModeOf(record, shown);
  Comment(kLineCaption, LineCaptionText(LastWinTimes(kept, kPlottedWins)), kLeft, kLinePlot.y1 - kCaptionGap);
  Comment(kHistogramCaption, HistogramCaptionText(kept.win_times), kLeft, kHistogramPlot.y1 - kCaptionGap);

  x = Button(kStatisticsDailyButton, "Play today's daily deal", kLeft, kButtonsY);
  x = Button(kStatisticsResetButton, "Reset", x, kButtonsY);
  Button(kStatisticsCloseButton, "Close", x, kButtonsY);
  tavixgui::RedrawAll();
  DrawStatisticsPlots(shown);
}

void DrawStatisticsPlots(GameMode shown) {
  const ModeRecord& kept = ModeOf(GameRecord(), shown);
  const PlotColours colours = StatisticsColours();
  DrawWinTimeLine(kLinePlot, LastWinTimes(kept, kPlottedWins), colours);
  DrawWinTimeHistogram(kHistogramPlot, kept.win_times, colours);
}

StatisticsExit ShowStatisticsWindow() {
  BuildStatisticsWindow(state.shown);
  for (;;) {
    if (tu::NeedsRedraw()) {
      // Damage from another window: the screen behind and the window as it stands now.
      BuildScreen();
      BuildStatisticsWindow(state.shown);
    }
    tavixgui::GuiStep();
    const std::string focused = tavixgui::FocusedName();
    for (int32_t k = 0; k < kModes; ++k) {
      if (!ButtonClicked(kStatisticsModeButtons[static_cast<size_t>(k)])) continue;
      state.shown = static_cast<GameMode>(k);
      RebuildKeepingFocus(focused);
    }
    if (ButtonClicked(kStatisticsDailyButton)) return StatisticsExit::kDailyDeal;
    if (ButtonClicked(kStatisticsResetButton)) {
      AskReset();
      RebuildKeepingFocus(focused);
    }
    if (ButtonClicked(kStatisticsCloseButton) || ButtonClicked(kCloseControl) ||
        tu::EqualsIgnoreCase(tavixgui::LastKey(), "ESCAPE")) {
      return StatisticsExit::kClosed;
    }
    if (WindowRedrawn()) DrawStatisticsPlots(state.shown);
  }
}

void ResetStatisticsWindow() { state = State{}; }

}  // namespace velmora
