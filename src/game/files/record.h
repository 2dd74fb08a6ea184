// The player's record: every game played, counted per mode (plain, gravity, the daily deal), with
// the win times, runs of wins, the last 100 games, the best time on every deal won and one result
// per day of the daily deal, kept in "statistics.txt" beside the Hall of Fame. Its format is
// docs/statistics-file.md. The arithmetic is plain functions of a Record, so the tests give it a
// table of games; the file is read once at start and written beside and renamed after each game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/language.h"

namespace velmora {

// ---- Limits and names ------------------------------------------------------------------------------
constexpr char kRecordFile[] = "statistics.txt";
constexpr char kRecordHeader[] = "velmora-record 1";  // the first line; another first line: a foreign file
constexpr size_t kRecordFileLimit = 4 << 20;          // bytes read at most; a bigger file is set aside
constexpr int32_t kLastGames = 100;                   // games listed per mode, the oldest dropped
constexpr int32_t kKeptWinTimes = 10000;              // win times kept per mode for the median and histogram
constexpr int32_t kKeptDeals = 10000;                 // deals with a best time per mode; more are not added
constexpr int32_t kKeptDays = 3660;                   // days of the daily deal, the oldest dropped
constexpr int32_t kWinTimesPerLine = 50;              // the file's "wins" lines stay short

enum class GameMode { kPlain, kGravity, kDaily };
constexpr int32_t kModes = 3;
constexpr std::array<const char*, kModes> kModeNames = {"plain", "gravity", "daily"};  // in the file
// The modes' names for the player, in English, translated where they are shown.
// TRANSLATORS: the Statistics window's three mode buttons (this one, Gravity and Daily): keep them short.
constexpr std::array<const char*, kModes> kModeCaptions = {tavixunit::TextNoop("Plain"), tavixunit::TextNoop("Gravity"),
                                                           tavixunit::TextNoop("Daily")};
enum class GameResult { kWon, kAssisted, kAbandoned };  // kAssisted: won with help
constexpr std::array<const char*, 3> kResultNames = {"won", "assisted", "abandoned"};

// ---- The record --------------------------------------------------------------------------------------
// A date is year * 10000 + month * 100 + day (20261218); 0: none.
struct PlayedGame {
  int32_t date = 0;
  std::optional<uint32_t> deal;  // none for a loaded game: its deal is not known
  int32_t time = 0;              // ms on the clock when it ended
  GameResult result = GameResult::kAbandoned;
  bool operator==(const PlayedGame&) const = default;
};
struct ModeRecord {
  int32_t started = 0;
  int32_t won = 0;       // every win, with help or without
  int32_t assisted = 0;  // the wins with help among them
  int32_t abandoned = 0;
  int32_t best = 0;  // the best win without help in ms; 0: none yet
  int32_t run = 0;   // wins in a row up to the last game (help or not); an abandoned game ends it
  int32_t best_run = 0;
  std::vector<int32_t> win_times;         // wins without help, oldest first, the last kKeptWinTimes
  std::vector<PlayedGame> last_games;     // oldest first, the last kLastGames
  std::map<uint32_t, int32_t> deal_best;  // deal number -> best win without help
  bool operator==(const ModeRecord&) const = default;
};
struct DailyResult {  // the best of the day's daily games: a win before help, help before abandoned
  int32_t date = 0;
  uint32_t deal = 0;
  GameResult result = GameResult::kAbandoned;
  int32_t time = 0;
  bool operator==(const DailyResult&) const = default;
};
struct Record {
  std::array<ModeRecord, kModes> modes;
  std::vector<DailyResult> days;  // by date, oldest first
  bool operator==(const Record&) const = default;
};

// ---- Arithmetic ------------------------------------------------------------------------------------------
void AddGame(Record& record, GameMode mode, const PlayedGame& game);  // counts, times, runs, bests, the day
ModeRecord& ModeOf(Record& record, GameMode mode);
const ModeRecord& ModeOf(const Record& record, GameMode mode);
// The median of the kept win times without help; with an even count the mean of the middle two
// (rounded down); 0 when there are none.
int32_t MedianWinTime(const ModeRecord& mode);
std::vector<int32_t> LastWinTimes(const ModeRecord& mode, int32_t count);  // the latest `count`, oldest first
std::optional<int32_t> BestOnDeal(const Record& record, GameMode mode, uint32_t deal);
struct DayRun {
  int32_t current = 0;  // days in a row with a daily game, ending today or yesterday
  int32_t best = 0;
};
DayRun DailyRun(const Record& record, int32_t today);
const DailyResult* DayOf(const Record& record, int32_t date);  // nullptr when that day was not played
int64_t DayIndex(int32_t date);                                // days since 1970-01-01; dates in a row differ by 1
bool ValidDate(int32_t date);
std::string DateText(int32_t date);  // "2026-12-18"
// The daily deal's number: the date itself, year * 10000 + month * 100 + day, the same for everyone.
uint32_t DailyDealNumber(int32_t date);

// ---- File text ---------------------------------------------------------------------------------------------
std::string RecordText(const Record& record);
enum class RecordRead { kGood, kForeign, kDamaged };
// The record of a file's text; kForeign when the first line is not the header, kDamaged (with the
// 1-based number of the first bad line in `bad_line`) when a line does not read. `record` is
// whole only on kGood.
RecordRead ParseRecord(const std::string& text, Record& record, int32_t& bad_line);

// ---- The game's record and its file ------------------------------------------------------------------------
// Reads kRecordFile of the current folder. No file: an empty record. A foreign or damaged file is
// renamed aside (statistics-damaged.txt, -2, -3 ...) and an empty record begun; a file that cannot
// be read (no permission, a folder) is left alone and the record is not written this session.
// Gives the one line to tell the player, translated; "" when there is nothing to tell.
std::string LoadRecord();
// Writes the record beside the file and renames it over; false when that failed or the file is
// one this session must leave alone.
bool SaveRecord();
Record& GameRecord();

// ---- Module -------------------------------------------------------------------------------------------------
void ResetRecord();  // an empty record, no file read

}  // namespace velmora
