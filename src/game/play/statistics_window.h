// The Statistics window: a window of the skin, built of the widget library's objects and run by its
// GUI step, that shows the player's record for one mode at a time (the figures, the line of the
// latest win times with the best marked, the histogram of all of them), offers today's daily deal
// and a Reset that asks first. Tab walks its buttons, Space or Enter presses one, Escape closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/files/record.h"
#include "game/play/record_plots.h"
#include "platform/language.h"

namespace velmora {

// ---- The window ------------------------------------------------------------------------------------
// Object names of the window's controls, for the tests and the e2e script.
constexpr char kStatisticsWindow[] = "statistics_window";
constexpr std::array<const char*, kModes> kStatisticsModeButtons = {"statistics_plain", "statistics_gravity",
                                                                    "statistics_daily_games"};
constexpr char kStatisticsDailyButton[] = "statistics_daily";
constexpr char kStatisticsResetButton[] = "statistics_reset";
constexpr char kStatisticsCloseButton[] = "statistics_close";
constexpr int32_t kPlottedWins = 50;  // the line shows the latest this many wins
// The Reset button's question in English, translated where it is asked.
constexpr const char* kResetQuestion = tavixunit::TextNoop(
    // TRANSLATORS: the Statistics window's Reset button asks it, with the buttons Yes and No.
    "Forget every game of the record, in every mode? The Hall of Fame stays. This cannot be undone.");
// The pictures' places in the window.
constexpr PlotArea kLinePlot{160, 322, 840, 452};
constexpr PlotArea kHistogramPlot{160, 500, 840, 610};

enum class StatisticsExit { kClosed, kDailyDeal };
// Shows the window over the screen and runs it until it is closed or the daily deal is asked for.
// The caller rebuilds its screen afterwards (its objects are gone).
StatisticsExit ShowStatisticsWindow();
void BuildStatisticsWindow(GameMode shown);  // builds and draws the window for one mode
void DrawStatisticsPlots(GameMode shown);    // the two pictures, over the built window
// The figures the window shows for a mode, as (label, value) lines in their order, translated.
std::vector<std::pair<std::string, std::string>> StatisticsFigures(const Record& record, GameMode mode, int32_t today);
PlotColours StatisticsColours();  // the pictures' colours in the skin on now

// ---- Module ----------------------------------------------------------------------------------------
void ResetStatisticsWindow();  // the plain games shown first

}  // namespace velmora
