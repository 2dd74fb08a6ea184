// The player's record: its arithmetic on tables of games, its file (a round trip, foreign and
// damaged files set aside whole, a file that cannot be read left alone, a kill in the middle of a
// write) and its two pictures, read back pixel by pixel for a known series.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/files/record.h"
#include "game/play/record_plots.h"
#include "game/state.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

constexpr GameResult kWon = GameResult::kWon;
constexpr GameResult kHelped = GameResult::kAssisted;
constexpr GameResult kLeft = GameResult::kAbandoned;

// The arguments come in a different order from the fields of PlayedGame, which are date, deal,
// time and result. The defaults give a known deal and a fixed date to cases that only look at
// results and times; std::nullopt as the deal makes a game whose deal is not known.
PlayedGame Game(GameResult result, int32_t time, std::optional<uint32_t> deal = 7, int32_t date = 20261218) {
  return {date, deal, time, result};
}

// ---- Arithmetic ----------------------------------------------------------------------------------

TEST(RecordArithmetic, FiguresOfATableOfGames) {
  // Seven of these figures are read straight from the mode's entry; the median is not stored and
  // comes from MedianWinTime.
  struct Expected {
    int32_t started, won, assisted, abandoned, best, median, run, best_run;
  };
  // In the even case the sorted times are 100, 201, 300 and 400, so the median is (201 + 300) / 2
  // = 250. In the case with an abandoned game the wins are 5, 6, 7 and 9, which gives 13 / 2 = 6;
  // the abandoned game's time of 1 is neither the best nor part of the median.
  const struct Case {
    const char* name;
    std::vector<PlayedGame> games;
    Expected expected;
  } cases[] = {
      {"none", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"one win", {Game(kWon, 90000)}, {1, 1, 0, 0, 90000, 90000, 1, 1}},
      {"odd count: the middle time", {Game(kWon, 300), Game(kWon, 100), Game(kWon, 200)}, {3, 3, 0, 0, 100, 200, 3, 3}},
      {"even count: the mean of the middle two, rounded down",
       {Game(kWon, 400), Game(kWon, 100), Game(kWon, 201), Game(kWon, 300)},
       {4, 4, 0, 0, 100, 250, 4, 4}},
      {"help counts as a win and keeps the run, but has no time",
       {Game(kWon, 500), Game(kHelped, 10), Game(kWon, 700)},
       {3, 3, 1, 0, 500, 600, 3, 3}},
      {"an abandoned game ends the run; the best run stays",
       {Game(kWon, 5), Game(kWon, 6), Game(kWon, 7), Game(kLeft, 1), Game(kWon, 9)},
       {5, 4, 0, 1, 5, 6, 1, 3}},
      {"abandoned only", {Game(kLeft, 3000), Game(kLeft, 1000)}, {2, 0, 0, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Record record;
    // The order of the games matters for the runs: three wins, an abandoned game and one more win
    // leave a run of 1 and a best run of 3.
    for (const PlayedGame& game : c.games) AddGame(record, GameMode::kGravity, game);
    const ModeRecord& kept = ModeOf(record, GameMode::kGravity);
    const Expected got{kept.started,        kept.won, kept.assisted, kept.abandoned, kept.best,
                       MedianWinTime(kept), kept.run, kept.best_run};
    // Expected has no comparison of its own, so std::tie turns both sides into tuples; the two
    // lists must name the figures in the same order.
    EXPECT_EQ(std::tie(got.started, got.won, got.assisted, got.abandoned, got.best, got.median, got.run, got.best_run),
              std::tie(c.expected.started, c.expected.won, c.expected.assisted, c.expected.abandoned, c.expected.best,
                       c.expected.median, c.expected.run, c.expected.best_run))
        << c.name;
    // The other modes are untouched.
    EXPECT_EQ(ModeOf(record, GameMode::kPlain), ModeRecord{}) << c.name;
    EXPECT_EQ(ModeOf(record, GameMode::kDaily), ModeRecord{}) << c.name;
  }
}

TEST(RecordArithmetic, BestOnEachDealFromWinsWithoutHelpOnly) {
  Record record;
  // On deal 11 the time 7000 is neither the first nor the last, so keeping either of those would
  // fail. The win in 60 has no deal and is the fastest of all, so it may lower the best time of
  // the mode but must not make an entry for a deal.
  for (const PlayedGame& game : {Game(kWon, 9000, 11), Game(kWon, 7000, 11), Game(kWon, 8000, 11),
                                 Game(kHelped, 100, 12), Game(kLeft, 50, 13), Game(kWon, 60, std::nullopt)}) {
    AddGame(record, GameMode::kPlain, game);
  }
  EXPECT_EQ(BestOnDeal(record, GameMode::kPlain, 11), 7000);
  EXPECT_EQ(BestOnDeal(record, GameMode::kPlain, 12), std::nullopt) << "won with help";
  EXPECT_EQ(BestOnDeal(record, GameMode::kPlain, 13), std::nullopt) << "abandoned";
  EXPECT_EQ(BestOnDeal(record, GameMode::kGravity, 11), std::nullopt) << "another mode";
  EXPECT_EQ(ModeOf(record, GameMode::kPlain).deal_best.size(), 1u) << "a loaded game's deal is not known";
  EXPECT_EQ(ModeOf(record, GameMode::kPlain).best, 60) << "yet its time counts";
}

TEST(RecordArithmetic, KeepsTheLastHundredGamesAndLastWinTimesInOrder) {
  Record record;
  // Win number k takes k * 1000, so a time tells which game it belongs to. With 130 games added
  // and the last hundred kept, the oldest one left is number 31, hence the 31000 below.
  for (int32_t k = 1; k <= 130; ++k) AddGame(record, GameMode::kPlain, Game(kWon, k * 1000));
  const ModeRecord& kept = ModeOf(record, GameMode::kPlain);
  ASSERT_EQ(kept.last_games.size(), static_cast<size_t>(kLastGames));
  EXPECT_EQ(kept.last_games.front().time, 31000);
  EXPECT_EQ(kept.last_games.back().time, 130000);
  EXPECT_EQ(kept.started, 130);
  // The win times are not cut along with last_games: the first thirty games are gone from that
  // list, but their times remain.
  EXPECT_EQ(kept.win_times.size(), 130u);
  EXPECT_EQ(LastWinTimes(kept, 3), (std::vector<int32_t>{128000, 129000, 130000}));
  // Asking for more times than there are gives all of them.
  EXPECT_EQ(LastWinTimes(kept, 500).size(), 130u);
}

TEST(RecordArithmetic, DaysOfTheDailyDealAndTheirRun) {
  const struct Case {
    const char* name;
    std::vector<int32_t> days;
    int32_t today, current, best;
  } cases[] = {
      {"none", {}, 20261218, 0, 0},
      {"today alone", {20261218}, 20261218, 1, 1},
      {"yesterday keeps the run going", {20261216, 20261217}, 20261218, 2, 2},
      {"a day missed ends it", {20261215, 20261216}, 20261218, 0, 2},
      {"over a month's and a year's end", {20261130, 20261201, 20261231, 20270101, 20270102}, 20270102, 3, 3},
      {"over a leap day", {20280228, 20280229, 20280301}, 20280301, 3, 3},
      {"a gap inside", {20261201, 20261202, 20261203, 20261210, 20261211}, 20261211, 2, 3},
  };
  for (const Case& c : cases) {
    Record record;
    // The games are all abandoned ones, so the run counts days that were played, whether won or
    // not.
    for (const int32_t day : c.days) AddGame(record, GameMode::kDaily, Game(kLeft, 1, DailyDealNumber(day), day));
    // The day to count back from is passed in, so the result does not depend on the clock. With
    // games on the 16th and 17th and the 18th as today, the run still stands at 2, because today's
    // game may yet come. With the 15th and 16th a whole day was missed, so the current run is 0
    // while the best stays 2.
    const DayRun run = DailyRun(record, c.today);
    EXPECT_EQ(run.current, c.current) << c.name;
    EXPECT_EQ(run.best, c.best) << c.name;
  }
}

TEST(RecordArithmetic, ADayKeepsItsBestResult) {
  Record record;
  const int32_t day = 20261218;
  // A win without help ranks above the other results, and the time decides only between such wins.
  // So 90000 replaces the abandoned game, the assisted 10 does not replace it although it is
  // shorter, 80000 does, and the later 85000 changes nothing.
  for (const PlayedGame& game : {Game(kLeft, 5, day, day), Game(kWon, 90000, day, day), Game(kHelped, 10, day, day),
                                 Game(kWon, 80000, day, day), Game(kWon, 85000, day, day)}) {
    AddGame(record, GameMode::kDaily, game);
  }
  ASSERT_EQ(record.days.size(), 1u);
  EXPECT_EQ(record.days[0], (DailyResult{day, 20261218, kWon, 80000}));
  // Comparing addresses shows that DayOf points at the entry inside the record and not at a copy,
  // so the record has to outlive the pointer.
  EXPECT_EQ(DayOf(record, day), &record.days[0]);
  EXPECT_EQ(DayOf(record, 20261219), nullptr);
  EXPECT_EQ(DateText(day), "2026-12-18");
  EXPECT_EQ(DailyDealNumber(20270101), 20270101u);
}

// ---- File ----------------------------------------------------------------------------------------

class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    // The optional lets the folder be made after the reset and be dropped in TearDown, before the
    // fixture itself is destroyed.
    folder_.emplace("velmora-record");
  }
  void TearDown() override { folder_.reset(); }

  // A record with every kind of line: all modes, a loaded game, more wins than one line holds, days.
  static Record Full(int32_t wins) {
    Record record;
    // The times are all different and rise with k, while the deals go round from 100 to 108, so
    // from the tenth win on a deal comes back with a slower time.
    for (int32_t k = 0; k < wins; ++k) AddGame(record, GameMode::kPlain, Game(kWon, 60000 + k * 37, 100 + k % 9));
    AddGame(record, GameMode::kPlain, Game(kLeft, 1234, std::nullopt));
    // This is the largest number a uint32_t can hold; passing it through a signed 32-bit number on
    // the way to the file or back would change it.
    AddGame(record, GameMode::kGravity, Game(kHelped, 99999, 4294967295u));
    for (const int32_t day : {20261217, 20261218}) {
      AddGame(record, GameMode::kDaily, Game(kWon, 70000, DailyDealNumber(day), day));
    }
    return record;
  }
  std::optional<velmora_test::ScratchFolder> folder_;
};

TEST_F(RecordFile, RoundTrip) {
  // No wins, one, exactly one full line, and three full lines with seven times left over: these
  // try the points where the list of win times has to begin a new line.
  for (const int32_t wins : {0, 1, kWinTimesPerLine, 3 * kWinTimesPerLine + 7}) {
    ResetRecord();
    GameRecord() = Full(wins);
    ASSERT_TRUE(SaveRecord());
    const std::string text = ReadWholeFile(kRecordFile);
    EXPECT_EQ(text.rfind(std::string(kRecordHeader) + "\n", 0), 0u);
    EXPECT_NE(text.find("\ngame plain 2026-12-18 - 1234 abandoned\n"), std::string::npos) << text;
    // Memory is emptied between the save and the load, so the comparison below can only be met by
    // what the file holds.
    ResetRecord();
    EXPECT_EQ(LoadRecord(), "");
    EXPECT_EQ(GameRecord(), Full(wins)) << wins << " wins";
  }
  // No file: an empty record and nothing to tell.
  fs::remove(kRecordFile);
  // Memory still holds the record of the last round here, so the load itself has to empty it when
  // there is no file.
  EXPECT_EQ(LoadRecord(), "");
  EXPECT_EQ(GameRecord(), Record{});
}

TEST_F(RecordFile, ForeignAndDamagedFilesAreKeptAsideWholeAndANewRecordBegins) {
  // Most of the damaged cases add one bad line to this good text. A reader that kept the lines
  // before the damage would leave the three wins in memory and fail the comparison with an empty
  // Record.
  const std::string good = RecordText(Full(3));
  const struct Case {
    const char* name;
    // The binary case holds a zero byte, so it is built with its length of 7; a plain literal
    // would end at that byte. Its literal is split after \x7f because the E that follows is a
    // hexadecimal digit and would be read as part of the escape.
    std::string content;
    const char* told;
  } cases[] = {
      {"the Hall of Fame", "Zorvahen\r\nUse the force..\r\ndata(1,a,b,1000,0,0)\r\n", "is not a Velmora record"},
      {"empty", "", "is not a Velmora record"},
      {"a later version", "velmora-record 2\nmode plain\n", "is not a Velmora record"},
      {"binary",
       std::string("\x7f"
                   "ELF\0\1\2",
                   7),
       "is not a Velmora record"},
      {"a letter in a count", good + "mode plain started 1x won 0 assisted 0 abandoned 0 best 0 run 0 best_run 0\n",
       "is damaged at line"},
      {"an unknown line", good + "colour red\n", "is damaged at line"},
      {"a bad date", good + "game plain 2026-02-30 7 100 won\n", "is damaged at line"},
      {"a bad result", good + "game plain 2026-02-03 7 100 lost\n", "is damaged at line"},
      {"days out of order", good + "day 2020-01-01 20200101 won 5\n", "is damaged at line"},
      {"a count past 32 bits", good + "wins plain 2147483648\n", "is damaged at line"},
      {"a line cut by a crash", good.substr(0, good.size() / 2) + "mode gra", "is damaged at line"},
      {"a very long line", good + "wins plain " + std::string(5000, '1') + "\n", "is damaged at line"},
  };
  for (const Case& c : cases) {
    // This empties the current directory so that no set-aside file of the case before shifts the
    // numbering. It must only run while that directory is the scratch folder.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    ResetRecord();
    WriteWholeFile(kRecordFile, c.content);
    // The first name for a file set aside is taken already, so the damaged file has to move on to
    // number 2 and the older copy has to survive.
    WriteWholeFile("statistics-damaged.txt", "an older one");
    const std::string told = LoadRecord();
    EXPECT_NE(told.find(c.told), std::string::npos) << c.name << ": " << told;
    EXPECT_NE(told.find("kept as statistics-damaged-2.txt"), std::string::npos) << c.name << ": " << told;
    EXPECT_EQ(told.find('\n'), std::string::npos) << c.name << ": one line";
    EXPECT_EQ(ReadWholeFile("statistics-damaged-2.txt"), c.content) << c.name;
    EXPECT_EQ(ReadWholeFile("statistics-damaged.txt"), "an older one") << c.name;
    EXPECT_EQ(GameRecord(), Record{}) << c.name;
    EXPECT_FALSE(fs::exists(kRecordFile)) << c.name;
    // With the bad file moved away, saving is allowed again, and the new file holds just this one
    // win.
    AddGame(GameRecord(), GameMode::kPlain, Game(kWon, 1000));
    ASSERT_TRUE(SaveRecord()) << c.name;
    EXPECT_EQ(LoadRecord(), "") << c.name;
    EXPECT_EQ(ModeOf(GameRecord(), GameMode::kPlain).won, 1) << c.name;
  }
}

TEST_F(RecordFile, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
  // A directory under the record's name cannot be read as a file by any user, whereas permission
  // bits would not hold back a test run as root. The file inside shows whether its content was
  // touched.
  fs::create_directory(kRecordFile);
  WriteWholeFile(std::string(kRecordFile) + "/inside", "x");
  const std::string told = LoadRecord();
  EXPECT_NE(told.find("cannot be read"), std::string::npos) << told;
  AddGame(GameRecord(), GameMode::kPlain, Game(kWon, 1000));
  // After a load that could not read the file, saving has to report failure, since writing would
  // replace data that nobody has seen.
  EXPECT_FALSE(SaveRecord());
  EXPECT_TRUE(fs::is_directory(kRecordFile));
  EXPECT_EQ(ReadWholeFile(std::string(kRecordFile) + "/inside"), "x");
  EXPECT_EQ(ModeOf(GameRecord(), GameMode::kPlain).won, 1) << "the session's games stay in memory";
}

// A save killed at any moment leaves the old file or the new one, whole: the program is killed
// while it writes two records in turn, at a different moment each round, and the file left
// always reads as one of them. What a killed save left beside it is replaced by the next save.
TEST_F(RecordFile, AKillDuringTheWriteLeavesTheOldOrTheNewFileWhole) {
  // The two records differ by one win, so a file that loads can be told to be exactly one of them,
  // and a mixture of both matches neither.
  const Record one = Full(400);
  const Record two = Full(401);
  GameRecord() = one;
  // A whole file is in place before the first child starts, so even a kill before its first write
  // leaves something to load.
  ASSERT_TRUE(SaveRecord());
  // The waits grow from 2 ms in round 0 to 2 + 7 * 3.7 = 27.9 ms in round 7, which spreads the
  // kills over different points of the writing loop.
  for (int32_t round = 0; round < 8; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no way out, so the child never returns into the test framework and ends only
      // by the signal. It changes its own copy of the record; just the files are shared with the
      // parent.
      for (;;) {
        GameRecord() = two;
        SaveRecord();
        GameRecord() = one;
        SaveRecord();
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 3700));
    ::kill(child, SIGKILL);
    // Waiting makes sure that the child is gone before the file is read, and leaves no zombie
    // process behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    ResetRecord();
    ASSERT_EQ(LoadRecord(), "") << "round " << round;
    EXPECT_TRUE(GameRecord() == one || GameRecord() == two) << "round " << round;
  }
  // This plants half a file under the name with .new, as an interrupted save could leave it. The
  // next save has to replace it and not add to it or stop at it.
  WriteWholeFile(std::string(kRecordFile) + ".new", "velmora-record 1\nmode pla");
  GameRecord() = two;
  ASSERT_TRUE(SaveRecord());
  ResetRecord();
  ASSERT_EQ(LoadRecord(), "");
  EXPECT_EQ(GameRecord(), two);
}

// ---- Pictures ------------------------------------------------------------------------------------

class RecordPlots : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    tavixunit::CreateMainWindow("plots", 1000, 760, 0);
  }
  // The surface's raw pixel is turned back into a colour here, so that tests can compare it with
  // the MakeColour values below.
  static uint32_t Pixel(int32_t x, int32_t y) {
    return tavixunit::PixelToColour(tavixunit::testing::SurfacePixel(x, y));
  }
  static constexpr uint32_t kGround = tavixunit::MakeColour(255, 255, 255);
  static constexpr uint32_t kInk = tavixunit::MakeColour(0, 0, 0);
  static constexpr uint32_t kMark = tavixunit::MakeColour(200, 0, 0);
  static constexpr PlotColours kColours{kGround, kInk, kMark};
  // The inside keeps 8 pixels from the frame on each side, so it is 304 wide and 144 high; the
  // expected coordinates in the tests follow from these two numbers.
  static constexpr PlotArea kArea{100, 100, 420, 260};  // inside 108..412 across, 108..252 down
};

TEST_F(RecordPlots, TheLineOfAKnownSeriesWithItsBestMarked) {
  // The second time is the best and the third the slowest, so the marked point and the point that
  // sets the scale are different ones, and neither lies at an end of the line.
  const std::vector<int32_t> times = {60000, 30000, 90000, 45000};
  // Across: 108 + 304 * k / 3; down: 252 - 144 * time / 90000.
  const struct { int32_t x, y; } points[] = {{108, 156}, {209, 204}, {310, 108}, {412, 180}};
  for (size_t k = 0; k < times.size(); ++k) {
    // Divisions drop the fraction: for k = 1 the offset is 304 / 3 = 101, which gives 209. For
    // 60000 the height is 144 * 2 / 3 = 96, which gives 252 - 96 = 156.
    EXPECT_EQ(PlotX(kArea, static_cast<int32_t>(k), 4), points[k].x) << k;
    EXPECT_EQ(PlotY(kArea, times[k], 90000), points[k].y) << k;
  }
  DrawWinTimeLine(kArea, times, kColours);
  EXPECT_EQ(Pixel(kArea.x1, 180), kInk) << "the frame";
  EXPECT_EQ(Pixel(260, kArea.y1), kInk) << "the frame";
  EXPECT_EQ(Pixel(points[0].x, points[0].y), kInk);
  EXPECT_EQ(Pixel(points[2].x, points[2].y), kInk) << "the slowest at the top";
  EXPECT_EQ(Pixel(points[3].x, points[3].y), kInk);
  // Half way from the slowest to the last point, on the segment.
  EXPECT_EQ(Pixel((310 + 412) / 2, (108 + 180) / 2), kInk);
  // The best (the second) is a 9 by 9 square in the mark's colour; the rest of the inside is ground.
  for (const int32_t dx : {-3, 0, 3}) {
    for (const int32_t dy : {-3, 0, 3}) EXPECT_EQ(Pixel(209 + dx, 204 + dy), kMark) << dx << "," << dy;
  }
  // These three points lie inside the frame but away from the line and the mark: two below the
  // line, and one above its last segment, which passes x = 400 at about y = 171.
  EXPECT_EQ(Pixel(209, 230), kGround);
  EXPECT_EQ(Pixel(150, 240), kGround);
  EXPECT_EQ(Pixel(400, 120), kGround);
}

TEST_F(RecordPlots, OneTimeAloneStandsInTheMiddleAndNoneDrawsTheFrameOnly) {
  DrawWinTimeLine(kArea, {}, kColours);
  EXPECT_EQ(Pixel(260, 180), kGround);
  EXPECT_EQ(Pixel(kArea.x2, 180), kInk);
  DrawWinTimeLine(kArea, {5000}, kColours);
  // A single time is its own maximum, so it sits at the top, y = 108, and at 108 + 304 / 2 = 260
  // across. It is also the best, hence the mark's colour.
  EXPECT_EQ(Pixel(260, 108), kMark) << "the middle, at the top";
}

TEST_F(RecordPlots, TheHistogramOfAKnownSeries) {
  // From 1000 to 12000: 12 bins of 917 ms; the first holds 3, the last 1, the sixth 2.
  const std::vector<int32_t> times = {1000, 1100, 1500, 6000, 6400, 12000};
  // The bin width is 11000 / 12 rounded up to 917. With 916 the last bin would end at 1000 + 12 *
  // 916 = 11992 and miss the 12000. The sixth bin runs from 5585 to 6502 and takes both 6000 and
  // 6400.
  const std::vector<HistogramBin> bins = HistogramBins(times);
  ASSERT_EQ(bins.size(), static_cast<size_t>(kHistogramBins));
  EXPECT_EQ(bins[0].from, 1000);
  EXPECT_EQ(bins[0].to, 1917);
  EXPECT_EQ(bins[11].to, 1000 + 12 * 917);
  std::vector<int32_t> counts;
  for (const HistogramBin& bin : bins) counts.push_back(bin.count);
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1}));

  DrawWinTimeHistogram(kArea, times, kColours);
  // Bars of 304 / 12 pixels (less the gap), as tall as 3, 2 and 1 of 3 against the inside's 144.
  const struct { int32_t bin, top; } bars[] = {{0, 108}, {5, 156}, {11, 204}};
  for (const auto& bar : bars) {
    // The middle of the bar is probed, so the check does not depend on how wide the gap is.
    const int32_t middle = (BarLeft(kArea, bar.bin) + BarRight(kArea, bar.bin)) / 2;
    EXPECT_EQ(BarTop(kArea, counts[static_cast<size_t>(bar.bin)], 3), bar.top) << bar.bin;
    EXPECT_EQ(Pixel(middle, bar.top + 2), kInk) << bar.bin;
    EXPECT_EQ(Pixel(middle, 250), kInk) << bar.bin;
    // The tallest bar begins at the top of the inside, so only the two shorter ones have room
    // above them to check.
    if (bar.top > 110) {
      EXPECT_EQ(Pixel(middle, bar.top - 3), kGround) << bar.bin;
    }
  }
  EXPECT_EQ(BarLeft(kArea, 1), 108 + 304 / 12);
  EXPECT_EQ(Pixel((BarLeft(kArea, 3) + BarRight(kArea, 3)) / 2, 250), kGround) << "an empty bin";
  // BarRight is the last column that belongs to the bar; the pixel after it is already the gap.
  EXPECT_EQ(Pixel(BarRight(kArea, 0) + 1, 250), kGround) << "the gap between two bars";
}

}  // namespace
}  // namespace velmora
