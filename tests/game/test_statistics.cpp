// The record as the game keeps it: a won game, a game left for a new deal or a load, the daily deal
// by its key and the command line, the player's best beside the deal's number, and the Statistics
// window opened by its keys and the Hall of Fame list, with its figures and its Reset that asks.
#include <filesystem>

#include "game/files/command_line.h"
#include "game/files/record.h"
#include "game/files/user_folder.h"
#include "game/play/assist.h"
#include "game/play/game_record.h"
#include "game/play/statistics_window.h"
#include "game_fixture.h"

namespace velmora::testing {
namespace {

namespace tu = tavixunit;

// The date is written as digits of year, month and day, and shows as 2026-12-18 on the deal line
// and in the record file. Taking 1 from it gives the day before only because the 18th is not the
// first of a month.
constexpr int32_t kToday = 20261218;
constexpr int32_t kYes = 6;  // the window system's answers
constexpr int32_t kNo = 7;

// Each test drives the game through scripted keys and clicks and then reads the record the game
// kept, so the steps run in the order a player would take them.
class Statistics : public GameTest {
 protected:
  // The day is pinned after the base set-up, so that the daily deal and the dates in the record do
  // not depend on the day the tests run.
  void SetUp() override {
    GameTest::SetUp();
    SetTodayForTests(kToday);
  }
  // A Hall of Fame that no time reaches, so that a win shows its message and nothing more.
  void StartWithFullHallOfFame() {
    velmora_test::WriteWholeFile(halloffame::kHallOfFameFile, "a\r\nb\r\n");
    // Slots count from 1 to kSlots, both included. Each pass reads the file back and writes it
    // again with one more line, so the two heading lines stay in front.
    for (int32_t slot = 1; slot <= halloffame::kSlots; ++slot) {
      velmora_test::WriteWholeFile(halloffame::kHallOfFameFile,
                                   velmora_test::ReadWholeFile(halloffame::kHallOfFameFile) + "data(" +
                                       std::to_string(slot) + ",q,w,1,0,0)\r\n");
    }
    Start();
  }
  // The last pair of the deal on the board, taken after `ms` on the clock.
  void WinIn(int32_t ms) {
    // Each entry is column, row and tile kind, so these are two neighbours of kind 7 and nothing
    // else. The board is replaced but the deal keeps its number, which is how a win here counts
    // for the deal set before.
    SetBoard({{5, 4, 7}, {6, 4, 7}});
    // The clock moves before the clicks because the second click ends the game. A little more time
    // may pass on the way, so the tests ask for at least `ms` and not for exactly that.
    ts::AdvanceTime(static_cast<uint32_t>(ms));
    ClickCell(5, 4);
    ClickCell(6, 4);  // the turn after the pair finds the board cleared
  }
  // Each key is queued as a step of its own, so the game answers one before the next arrives.
  // Nothing is pressed until Turns runs the queue.
  void Keys(std::vector<int32_t> keys) {
    for (int32_t vk : keys) Script({[vk] { ts::PushKey(vk); }});
    Turns();
  }
  // The record is looked up again at each call, so a check after a click or a key sees the figures
  // as they are then.
  static const ModeRecord& Kept(GameMode mode) { return ModeOf(GameRecord(), mode); }
  static std::string Caption(const std::string& name) { return tavixgui::GetObjectProperty(name, "VALUE"); }
};

TEST_F(Statistics, AWinAndAGameLeftAreKeptAndTheBestShowsBesideTheDeal) {
  SetFirstDeal(4321);
  StartWithFullHallOfFame();
  EXPECT_EQ(DealLineText(), "Deal 4321") << "not won before";
  WinIn(65'000);
  ASSERT_EQ(Kept(GameMode::kPlain).won, 1);
  // The time is taken from the record, since its exact value is not known beforehand, and the
  // lines below compare with it.
  const int32_t time = Kept(GameMode::kPlain).best;
  EXPECT_GE(time, 65'000);
  EXPECT_EQ(BestOnDeal(GameRecord(), GameMode::kPlain, 4321), time);
  EXPECT_NE(velmora_test::ReadWholeFile(kRecordFile).find("\ngame plain 2026-12-18 4321 "), std::string::npos);

  // The same deal again: its best beside its number. A pair taken and then New: abandoned.
  SetFirstDeal(4321);
  ClickButton("new");
  EXPECT_EQ(DealLineText(), "Deal 4321   your best " + halloffame::TimeText(time));
  ClickButton("new");
  EXPECT_EQ(Kept(GameMode::kPlain).started, 1) << "a deal left without a pair taken is no game";
  // Two pairs, of kinds 3 and 9: taking the first makes this a game begun, and the second keeps it
  // from being won.
  SetBoard({{1, 1, 3}, {2, 1, 3}, {4, 4, 9}, {5, 5, 9}});
  ClickCell(1, 1);
  ClickCell(2, 1);
  ClickButton("new");
  EXPECT_EQ(Kept(GameMode::kPlain).abandoned, 1);
  EXPECT_EQ(Kept(GameMode::kPlain).run, 0);
  EXPECT_EQ(Kept(GameMode::kPlain).best_run, 1);

  // A game won with help is a win with help, with no time of its own.
  SetBoard({{1, 1, 3}, {2, 1, 3}});
  Keys({'H'});
  ClickCell(1, 1);
  ClickCell(2, 1);
  EXPECT_EQ(Kept(GameMode::kPlain).assisted, 1);
  // `won` counts wins with help too: one plain win and one assisted give 2, while `win_times`
  // holds the plain one alone.
  EXPECT_EQ(Kept(GameMode::kPlain).won, 2);
  EXPECT_EQ(Kept(GameMode::kPlain).win_times.size(), 1u);

  // Read again at the next start, as it was.
  const Record before = GameRecord();
  // The record in memory is emptied first, so what LoadRecord brings back can only come from the
  // file. An empty answer from it means there was nothing to complain of.
  ResetRecord();
  EXPECT_EQ(LoadRecord(), "");
  EXPECT_EQ(GameRecord(), before);
}

TEST_F(Statistics, ARestartKeepsTheAttemptLeftAndFollowsTheSameDealAgain) {
  SetFirstDeal(4321);
  StartWithFullHallOfFame();
  Keys({'R'});  // nothing taken yet: no game kept
  EXPECT_EQ(Kept(GameMode::kPlain).started, 0);
  SetBoard({{1, 1, 3}, {2, 1, 3}, {4, 4, 9}, {5, 5, 9}});
  ClickCell(1, 1);
  ClickCell(2, 1);
  // The answer is queued before the key, because the question comes up while the key is being
  // handled and the test cannot step in then.
  ts::AnswerMessageBoxes({kYes});
  Keys({'R'});
  EXPECT_EQ(Kept(GameMode::kPlain).started, 1);
  EXPECT_EQ(Kept(GameMode::kPlain).abandoned, 1);
  WinIn(65'000);
  EXPECT_EQ(Kept(GameMode::kPlain).won, 1);
  EXPECT_GE(BestOnDeal(GameRecord(), GameMode::kPlain, 4321), 65'000) << "the restarted game is the same deal";
}

TEST_F(Statistics, TheDailyDealByItsKeyAndByTheCommandLine) {
  StartWithFullHallOfFame();
  // F6, counted on from F1.
  Keys({tu::kVkF1 + 5});
  EXPECT_EQ(DealNumber(), DailyDealNumber(kToday));
  EXPECT_EQ(RecordedMode(), GameMode::kDaily);
  EXPECT_EQ(DealLineText(), "Daily 2026-12-18");
  WinIn(100'000);
  EXPECT_EQ(Kept(GameMode::kDaily).won, 1);
  EXPECT_EQ(Kept(GameMode::kPlain).started, 0);
  ASSERT_EQ(GameRecord().days.size(), 1u);
  EXPECT_EQ(GameRecord().days[0].date, kToday);
  EXPECT_EQ(GameRecord().days[0].result, GameResult::kWon);
  EXPECT_EQ(RecordedMode(), GameMode::kPlain) << "the next deal is a plain one";

  // --daily: the first deal is the daily one, with the day's best beside it.
  std::vector<std::string> arguments = {"--daily"};
  PlayOptions options;
  ASSERT_EQ(TakePlayOptions(arguments, options), "");
  EXPECT_TRUE(options.daily);
  // argv needs writable characters, so the arguments are arrays and not literals. The closing null
  // is not counted in argc, which falls from 2 to 1 once the option has been taken out.
  char program[] = "velmora";
  char daily[] = "--daily";
  char* argv[] = {program, daily, nullptr};
  int argc = 2;
  ASSERT_EQ(ReadPlayOptions(argc, argv), kRunGame);
  EXPECT_EQ(argc, 1);
  NewGame();
  EXPECT_EQ(DealNumber(), DailyDealNumber(kToday));
  EXPECT_EQ(DealLineText(), "Daily 2026-12-18   your best " + halloffame::TimeText(GameRecord().days[0].time));
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--daily", "--deal", "5"}, std::vector<std::string>{"--solve", "--daily"}}) {
    // The options are taken from a copy, so that the list in `wrong` stays whole for the failure
    // message.
    std::vector<std::string> rest = wrong;
    PlayOptions refused;
    EXPECT_NE(TakePlayOptions(rest, refused), "") << wrong[0];
  }
}

TEST_F(Statistics, ALoadedGameIsAGameOfItsOwnWithoutADeal) {
  StartWithFullHallOfFame();
  // Saved with all four tiles on the board: the load brings the taken pair back, and winning
  // afterwards needs both pairs again.
  SetBoard({{1, 1, 3}, {2, 1, 3}, {4, 4, 9}, {5, 5, 9}});
  ClickButton("save");
  ClickCell(1, 1);
  ClickCell(2, 1);
  ClickButton("load");
  EXPECT_EQ(Kept(GameMode::kPlain).abandoned, 1) << "the game left for the load";
  EXPECT_EQ(DealLineText(), DealText()) << "no best for a deal not known";
  ClickCell(1, 1);
  ClickCell(2, 1);
  ClickCell(4, 4);
  ClickCell(5, 5);
  ASSERT_EQ(Kept(GameMode::kPlain).won, 1);
  EXPECT_FALSE(Kept(GameMode::kPlain).last_games.back().deal.has_value());
  // A loaded game carries the load penalty in its time, so even a quick win cannot be below it.
  EXPECT_GE(Kept(GameMode::kPlain).best, kLoadPenalty);
}

TEST_F(Statistics, TheWindowShowsTheFiguresOfEachMode) {
  Start();
  Record& record = GameRecord();
  // The times are given out of order: sorted they are 60, 75 and 90 seconds, so the best is 1:00
  // and the median 1:15.0.
  for (const int32_t time : {90'000, 60'000, 75'000})
    AddGame(record, GameMode::kPlain, {kToday, 1, time, GameResult::kWon});
  // The abandoned game comes last, so it breaks the run of three wins: 0 now, best 3.
  AddGame(record, GameMode::kPlain, {kToday, 2, 5, GameResult::kAbandoned});
  AddGame(record, GameMode::kDaily, {kToday - 1, DailyDealNumber(kToday - 1), 80'000, GameResult::kWon});
  // A win with help still counts as a day played to the end: with yesterday's win it makes two
  // days in a row.
  AddGame(record, GameMode::kDaily, {kToday, DailyDealNumber(kToday), 70'000, GameResult::kAssisted});

  const auto shown = [](int32_t lines) {
    std::vector<std::pair<std::string, std::string>> figures;
    for (int32_t k = 1; k <= lines; ++k) {
      figures.emplace_back(Caption("statistics_label" + std::to_string(k)),
                           Caption("statistics_value" + std::to_string(k)));
    }
    return figures;
  };
  using Lines = std::vector<std::pair<std::string, std::string>>;
  BuildStatisticsWindow(GameMode::kPlain);
  EXPECT_EQ(shown(7), (Lines{{"Games played :", "4"},
                             {"Won :", "3"},
                             {"Won with help :", "0"},
                             {"Abandoned :", "1"},
                             {"Best time :", "1:00"},
                             {"Median time :", "1:15.0"},
                             {"Wins in a row :", "0 (best 3)"}}));
  // The plain window stops at seven lines, and FindObject gives -1 for a name not there. The daily
  // window adds two lines, today's result and the days in a row.
  EXPECT_EQ(tavixgui::FindObject("statistics_label8"), -1);
  BuildStatisticsWindow(GameMode::kDaily);
  EXPECT_EQ(shown(9).back(), (std::pair<std::string, std::string>{"Days in a row :", "2 (best 2)"}));
  EXPECT_EQ(shown(9)[7], (std::pair<std::string, std::string>{"Today :", "won with help in 1:10.0"}));
  BuildStatisticsWindow(GameMode::kGravity);
  EXPECT_EQ(shown(7)[4], (std::pair<std::string, std::string>{"Best time :", "-"}));
}

TEST_F(Statistics, KeysAndTheHallOfFameListOpenTheWindowAndEscapeClosesIt) {
  StartWithFullHallOfFame();
  // The braces give both keys the same type, which the list in the loop needs.
  for (const int32_t key : {int32_t{'T'}, tu::kVkF1 + 3}) {
    bool open = false;
    Script({[key] { ts::PushKey(key); },
            [&] {
              // Whether the window is open is noted inside the script, because Escape closes it
              // before Turns comes back.
              open = tavixgui::FindObject(kStatisticsWindow) > 0;
              ts::PushKey(tu::kVkEscape);
            }});
    Turns();
    EXPECT_TRUE(open) << key;
    EXPECT_GT(tavixgui::FindObject("new"), 0) << "the board screen is back";
  }
  // The list's last line offers the window; T there opens it.
  bool open = false;
  Script(ClickActions(tavixgui::GetObjectMetric("highscores", "X1") + 10,
                      tavixgui::GetObjectMetric("highscores", "Y1") + 10));
  Script({[] { ts::PushKey('T'); },
          [&] {
            open = tavixgui::FindObject(kStatisticsWindow) > 0;
            ts::PushKey(tu::kVkEscape);
          }});
  Turns();
  EXPECT_TRUE(open);
}

TEST_F(Statistics, ResetAsksFirstAndTheWindowsModeButtonsAndDailyDealWork) {
  Start();
  AddGame(GameRecord(), GameMode::kPlain, {kToday, 1, 1000, GameResult::kWon});
  // The game is put in the file as well, so that the check at the end shows Reset clearing the
  // file and not just the memory.
  ASSERT_TRUE(SaveRecord());
  // A click on one of the window's buttons, given while the window waits.
  const auto press = [](const char* name) {
    ts::PushMotion(tavixgui::GetObjectMetric(name, "X1") + 6, tavixgui::GetObjectMetric(name, "Y1") + 6);
    ts::PushButton(1, true);
    ts::PushButton(1, false);
  };
  std::string heading;
  Script({[] { ts::PushKey('T'); }});
  Script({[&] {
    ts::AnswerMessageBoxes({kNo});
    press(kStatisticsResetButton);
  }});
  Script({[&] {
    EXPECT_EQ(Kept(GameMode::kPlain).won, 1) << "No keeps the record";
    press(kStatisticsModeButtons[1]);
  }});
  // The heading is read one step after the click on the mode button, when the window has changed
  // to that mode.
  Script({[&] {
    heading = Caption("statistics_heading");
    ts::AnswerMessageBoxes({kYes});
    press(kStatisticsResetButton);
  }});
  Script({[&] { press(kStatisticsDailyButton); }});
  Turns();
  EXPECT_EQ(heading, "Gravity games");
  // Reset was pressed with the gravity games on show, yet the plain win is gone too: it empties
  // the whole record and not one mode.
  EXPECT_EQ(GameRecord(), Record{}) << "Yes forgets every game";
  EXPECT_EQ(velmora_test::ReadWholeFile(kRecordFile), RecordText(Record{}));
  EXPECT_EQ(DealNumber(), DailyDealNumber(kToday)) << "the window's daily deal";
  EXPECT_EQ(RecordedMode(), GameMode::kDaily);
  const auto& boxes = BoxesSinceStart();
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [](const ts::ShownMessageBox& box) { return box.text == kResetQuestion; }),
            2);
}

TEST_F(Statistics, ADamagedFileIsToldInOneLineAtTheStart) {
  velmora_test::WriteWholeFile(kRecordFile, "velmora-record 1\nnonsense\n");
  Start();
  const auto& boxes = ts::MessageBoxesShown();
  ASSERT_FALSE(boxes.empty());
  const auto found = std::find_if(boxes.begin(), boxes.end(), [](const ts::ShownMessageBox& box) {
    return box.text ==
           "statistics.txt is damaged at line 2: it is kept as statistics-damaged.txt, and a new record "
           "is started.";
  });
  EXPECT_NE(found, boxes.end());
  // The damaged text is kept unchanged under the other name, so the player loses nothing when the
  // new record begins.
  EXPECT_EQ(velmora_test::ReadWholeFile("statistics-damaged.txt"), "velmora-record 1\nnonsense\n");
}

}  // namespace
}  // namespace velmora::testing
