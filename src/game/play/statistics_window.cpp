// The Statistics window on the widget library's objects and GUI step, with the record's pictures.
#include "game/play/statistics_window.h"

#include <algorithm>

#include "game/play/actions.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/text.h"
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

// The window's texts in English, translated where they are shown.
constexpr const char* kWindowCaption = tu::TextNoop("Statistics");
constexpr const char* kBoxCaption = tu::TextNoop("Statistics..");
// The heading over the figures of one mode.
constexpr std::array<const char*, kModes> kModeHeadings = {tu::TextNoop("Plain games"), tu::TextNoop("Gravity games"),
                                                           tu::TextNoop("Daily games")};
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

std::string RunText(int32_t now, int32_t best) {
  // TRANSLATORS: a run of wins (or of days played): {0} the run now, {1} the longest.
  return tu::FillIn(Tr("{0} (best {1})"), {std::to_string(now), std::to_string(best)});
}

std::string DayText(const DailyResult* day) {
  // TRANSLATORS: the daily deal's result today, beside "Today :"; the next ones too, where {0} is
  // the time, "2:05.500".
  if (day == nullptr) return Tr("not played yet");
  switch (day->result) {
    case GameResult::kWon: return tu::FillIn(Tr("won in {0}"), {halloffame::TimeText(day->time)});
    case GameResult::kAssisted: return tu::FillIn(Tr("won with help in {0}"), {halloffame::TimeText(day->time)});
    case GameResult::kAbandoned: break;
  }
  return Tr("abandoned");
}

void Comment(const std::string& name, const std::string& caption, int32_t x, int32_t y) {
  tavixgui::CreateObject(name, "comment", caption, kStatisticsWindow, "", "", x, y, 0, 0);
}

// Creates a button after the last one, or at (x, y) for the first; gives its right edge.
int32_t Button(const char* name, const std::string& caption, int32_t x, int32_t y) {
  tavixgui::CreateObject(name, "buttonc", caption, kStatisticsWindow, "", "", x, y, 0, 0);
  return tavixgui::GetObjectMetric(name, "X2") + kButtonGapInWindow;
}

// The captions over the two pictures: one line each, 680 pixels wide.
std::string LineCaptionText(const std::vector<int32_t>& times) {
  if (times.empty()) return Tr("No win without help yet: your win times will show here.");
  const int32_t best = *std::min_element(times.begin(), times.end());
  const int32_t top = *std::max_element(times.begin(), times.end());
  // TRANSLATORS: over a line of the latest win times: {0} how many wins, {1} the top of the scale,
  // {2} the best time, which a square marks. One line of at most about 90 characters.
  return tu::FillIn(Tr("The last {0} wins, oldest left, 0 to {1} high; the square is the best, {2}"),
                    {std::to_string(times.size()), halloffame::TimeText(top), halloffame::TimeText(best)});
}

std::string HistogramCaptionText(const std::vector<int32_t>& times) {
  if (times.empty()) return Tr("The histogram of all your win times, once you have won.");
  const auto [low, high] = std::minmax_element(times.begin(), times.end());
  // TRANSLATORS: over a histogram of win times: {0} how many wins, {1} the shortest time, {2} the
  // longest. One line of at most about 90 characters.
  return tu::FillIn(Tr("All {0} win times: {1} on the left to {2} on the right"),
                    {std::to_string(times.size()), halloffame::TimeText(*low), halloffame::TimeText(*high)});
}

void RebuildKeepingFocus(const std::string& focused) {
  BuildStatisticsWindow(state.shown);
  if (focused.empty() || tavixgui::FindObject(focused) <= 0) return;
  tavixgui::FocusObject(focused);
  tavixgui::DrawFocusFrame();
}

bool AskReset() {
  if (tu::ShowMessageBox(Tr(kBoxCaption), Tr(kResetQuestion), "YES/NO", "?", "APPLICATION", "no") != "yes") {
    return false;
  }
  GameRecord() = Record{};
  if (!SaveRecord()) {
    // TRANSLATORS: {0} is the record's file name, "statistics.txt".
    tu::ShowMessageBox(Tr(kBoxCaption),
                       tu::FillIn(Tr("{0} could not be written: the old record is still in it."), {kRecordFile}), "OK",
                       "!", "APPLICATION");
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
      // TRANSLATORS: the Statistics window's labels stand in columns 170 pixels wide, their values
      // right of them: keep them short, with the space before the colon as the others have it.
      {Tr("Games played :"), std::to_string(kept.started)},
      {Tr("Won :"), std::to_string(kept.won)},
      {Tr("Won with help :"), std::to_string(kept.assisted)},
      {Tr("Abandoned :"), std::to_string(kept.abandoned)},
      {Tr("Best time :"), TimeOrNone(kept.best)},
      {Tr("Median time :"), TimeOrNone(MedianWinTime(kept))},
      {Tr("Wins in a row :"), RunText(kept.run, kept.best_run)},
  };
  if (mode == GameMode::kDaily) {
    const DayRun run = DailyRun(record, today);
    lines.emplace_back(Tr("Today :"), DayText(DayOf(record, today)));
    lines.emplace_back(Tr("Days in a row :"), RunText(run.current, run.best));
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
  tavixgui::CreateObject(kStatisticsWindow, "window", Tr(kWindowCaption), "", "", "", kX1, kY1, kX2, kY2);

  int32_t x = kLeft;
  for (int32_t k = 0; k < kModes; ++k) {
    x = Button(kStatisticsModeButtons[static_cast<size_t>(k)], Tr(kModeCaptions[static_cast<size_t>(k)]), x, kModeRowY);
  }
  Comment(kHeading, Tr(kModeHeadings[static_cast<size_t>(shown)]), kLeft, kHeadingY);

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

  // TRANSLATORS: the Statistics window's three buttons, in one row 680 pixels wide.
  x = Button(kStatisticsDailyButton, Tr("Play today's daily deal"), kLeft, kButtonsY);
  x = Button(kStatisticsResetButton, Tr("Reset"), x, kButtonsY);
  Button(kStatisticsCloseButton, Tr("Close"), x, kButtonsY);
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
