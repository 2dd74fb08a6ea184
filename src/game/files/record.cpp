// The player's record: its arithmetic, its file's text, and the file beside the Hall of Fame.
#include "game/files/record.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "game/text.h"
#include "platform/files.h"
#include "platform/services.h"

namespace velmora {

namespace {

constexpr char kAsideStem[] = "statistics-damaged";
constexpr char kAsideExtension[] = ".txt";
constexpr int32_t kAsideNames = 1000;  // statistics-damaged.txt, -2 ... before giving up

// Both fields are replaced together by LoadRecord and ResetRecord, so a refusal to save never
// outlasts the load that caused it.
struct State {
  Record record;
  bool keep_file = false;  // the file is there but could not be read or set aside: never written over
};

State state;

// ---- Arithmetic helpers --------------------------------------------------------------------------------
int32_t ResultRank(GameResult result) {  // a better result of a day has a higher rank
  switch (result) {
    case GameResult::kWon: return 2;
    case GameResult::kAssisted: return 1;
    case GameResult::kAbandoned: break;
  }
  return 0;
}

// The result decides first and the time only between equal results: an assisted game of 40000 does
// not replace a won one of 61234, but a won one of 50000 does. On equal times, and between two
// abandoned games, the kept day stays.
bool BetterDay(const DailyResult& candidate, const DailyResult& kept) {
  if (ResultRank(candidate.result) != ResultRank(kept.result)) {
    return ResultRank(candidate.result) > ResultRank(kept.result);
  }
  return candidate.result != GameResult::kAbandoned && candidate.time < kept.time;
}

void AddDay(Record& record, const DailyResult& day) {
  // The days are kept in rising order of date, each date once. The binary search here, the run
  // count in DailyRun and the order test in ReadLine all depend on it.
  auto at = std::lower_bound(record.days.begin(), record.days.end(), day.date,
                             [](const DailyResult& kept, int32_t date) { return kept.date < date; });
  if (at != record.days.end() && at->date == day.date) {
    if (BetterDay(day, *at)) *at = day;
    return;
  }
  record.days.insert(at, day);
  // The front is the oldest day. When the list is full and the new day is older than all the
  // others, it is the new day itself that goes.
  if (record.days.size() > static_cast<size_t>(kKeptDays)) record.days.erase(record.days.begin());
}

// ---- Reading helpers ------------------------------------------------------------------------------------
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A decimal of digits alone, 0 .. `most`.
bool ReadCount(const std::string& text, int64_t most, int64_t& value) {
  // Ten digits cover the largest limit asked for, 4294967295, and cannot overflow 64 bits. Signs
  // and blanks fail the digit test, so "-1" and "+5" are refused.
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= most;
}

bool ReadInt(const std::string& text, int32_t& value) {
  int64_t read = 0;
  // The value goes through a wider local first, so the caller's variable is written only when the
  // number fits.
  if (!ReadCount(text, std::numeric_limits<int32_t>::max(), read)) return false;
  value = static_cast<int32_t>(read);
  return true;
}

bool ReadDeal(const std::string& text, uint32_t& value) {
  int64_t read = 0;
  if (!ReadCount(text, std::numeric_limits<uint32_t>::max(), read)) return false;
  value = static_cast<uint32_t>(read);
  return true;
}

bool ReadDate(const std::string& text, int32_t& date) {
  // The form is exactly "2024-05-17": ten characters with dashes at places 4 and 7. It becomes the
  // number 20240517, the way dates are held throughout the record.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  if (!ReadInt(text.substr(0, 4), year) || !ReadInt(text.substr(5, 2), month) || !ReadInt(text.substr(8, 2), day)) {
    return false;
  }
  date = year * 10000 + month * 100 + day;
  // The digits alone would let "2023-02-30" through; the calendar test refuses it.
  return ValidDate(date);
}

bool ReadMode(const std::string& text, GameMode& mode) {
  // A name's place in kModeNames is the mode's value, and RecordText writes by the same table, so
  // the table and the enum must keep the same order.
  for (int32_t k = 0; k < kModes; ++k) {
    if (text == kModeNames[static_cast<size_t>(k)]) {
      mode = static_cast<GameMode>(k);
      return true;
    }
  }
  return false;
}

bool ReadResult(const std::string& text, GameResult& result) {
  // As with the modes, the place of a name in kResultNames must match the value in GameResult.
  for (size_t k = 0; k < kResultNames.size(); ++k) {
    if (text == kResultNames[k]) {
      result = static_cast<GameResult>(k);
      return true;
    }
  }
  return false;
}

// "mode plain started 12 won 8 assisted 2 abandoned 3 best 61234 run 3 best_run 5"
bool ReadModeLine(const std::vector<std::string>& words, Record& record) {
  GameMode mode{};
  // Sixteen words are "mode", the mode's name and seven pairs of label and number.
  if (words.size() != 16 || !ReadMode(words[1], mode)) return false;
  ModeRecord& kept = ModeOf(record, mode);
  // The pointers lead straight into the record, so a line that fails halfway leaves some fields
  // already changed. ParseRecord throws the whole record away in that case.
  const std::array<std::pair<const char*, int32_t*>, 7> fields = {{{"started", &kept.started},
                                                                   {"won", &kept.won},
                                                                   {"assisted", &kept.assisted},
                                                                   {"abandoned", &kept.abandoned},
                                                                   {"best", &kept.best},
                                                                   {"run", &kept.run},
                                                                   {"best_run", &kept.best_run}}};
  for (size_t k = 0; k < fields.size(); ++k) {
    // Pair k has its label at 2 + 2k and its number at 3 + 2k: for k = 2 that is word 6,
    // "assisted", and word 7, its count. Labels must come in the table's order.
    if (words[2 + 2 * k] != fields[k].first || !ReadInt(words[3 + 2 * k], *fields[k].second)) return false;
  }
  // These are rules AddGame keeps: an assisted game is also counted as won, and the best run is
  // never below the present one. The example line passes with 2 <= 8 and 3 <= 5.
  return kept.assisted <= kept.won && kept.run <= kept.best_run;
}

bool ReadLine(const std::vector<std::string>& words, Record& record) {
  // There must be at least one word; ParseRecord skips blank lines before it calls this.
  const std::string& kind = words[0];
  GameMode mode{};
  if (kind == "mode") return ReadModeLine(words, record);
  if (kind == "wins") {
    // At least one time must follow the mode's name, and no more than RecordText puts on one line.
    if (words.size() < 3 || words.size() > 2 + kWinTimesPerLine || !ReadMode(words[1], mode)) return false;
    std::vector<int32_t>& times = ModeOf(record, mode).win_times;
    for (size_t k = 2; k < words.size(); ++k) {
      int32_t time = 0;
      if (!ReadInt(words[k], time)) return false;
      times.push_back(time);
    }
    // Several "wins" lines of one mode add to the same list, so the limit is tested on the sum and
    // not on the line.
    return times.size() <= static_cast<size_t>(kKeptWinTimes);
  }
  if (kind == "game") {
    PlayedGame game;
    uint32_t deal = 0;
    if (words.size() != 6 || !ReadMode(words[1], mode) || !ReadDate(words[2], game.date) ||
        !ReadInt(words[4], game.time) || !ReadResult(words[5], game.result)) {
      return false;
    }
    // A dash stands for a game without a deal number, and `game.deal` then stays empty.
    if (words[3] != "-") {
      if (!ReadDeal(words[3], deal)) return false;
      game.deal = deal;
    }
    std::vector<PlayedGame>& games = ModeOf(record, mode).last_games;
    games.push_back(game);
    return games.size() <= static_cast<size_t>(kLastGames);
  }
  if (kind == "deal") {
    uint32_t deal = 0;
    int32_t time = 0;
    if (words.size() != 4 || !ReadMode(words[1], mode) || !ReadDeal(words[2], deal) || !ReadInt(words[3], time)) {
      return false;
    }
    auto& deals = ModeOf(record, mode).deal_best;
    // A deal listed twice in the same mode makes emplace report no insertion, and the line is
    // refused rather than one of the two times chosen.
    return deals.emplace(deal, time).second && deals.size() <= static_cast<size_t>(kKeptDeals);
  }
  if (kind == "day") {
    DailyResult day;
    if (words.size() != 5 || !ReadDate(words[1], day.date) || !ReadDeal(words[2], day.deal) ||
        !ReadResult(words[3], day.result) || !ReadInt(words[4], day.time)) {
      return false;
    }
    // Days come in order, each once.
    if (!record.days.empty() && record.days.back().date >= day.date) return false;
    record.days.push_back(day);
    return record.days.size() <= static_cast<size_t>(kKeptDays);
  }
  // A line of an unknown kind counts as damage, so a new kind of line must be added here as well
  // as in RecordText.
  return false;
}

// A free name beside the file for a file set aside: statistics-damaged.txt, then -2, -3 ...
std::string AsideName() {
  for (int32_t k = 1; k <= kAsideNames; ++k) {
    const std::string name = std::string(kAsideStem) + (k == 1 ? "" : "-" + std::to_string(k)) + kAsideExtension;
    std::error_code error;
    // The link itself is looked at, not its target, so a link that leads nowhere still counts as a
    // taken name. A rename onto a taken name could replace what is there.
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) return name;
  }
  return "";
}

std::string UnreadableText() {
  // TRANSLATORS: {0} is the record's file name, "statistics.txt".
  return tavixunit::FillIn(Tr("{0} cannot be read: it is left alone, and this session's games are not kept."),
                           {kRecordFile});
}

}  // namespace

// ============================================================================================
// Arithmetic
// ============================================================================================
ModeRecord& ModeOf(Record& record, GameMode mode) {
  // The assert vanishes in builds with NDEBUG, where a wrong mode would index past the table;
  // callers must pass one of the kModes modes.
  assert(static_cast<int32_t>(mode) >= 0 && static_cast<int32_t>(mode) < kModes && "no such mode");
  return record.modes[static_cast<size_t>(mode)];
}

const ModeRecord& ModeOf(const Record& record, GameMode mode) {
  assert(static_cast<int32_t>(mode) >= 0 && static_cast<int32_t>(mode) < kModes && "no such mode");
  return record.modes[static_cast<size_t>(mode)];
}

// One finished game is booked here in one go: the mode's counts, its runs, its lists and, for a
// daily game, the list of days. It changes memory alone; SaveRecord has to be called to keep it.
void AddGame(Record& record, GameMode mode, const PlayedGame& game) {
  ModeRecord& kept = ModeOf(record, mode);
  ++kept.started;
  switch (game.result) {
    case GameResult::kWon:
      ++kept.won;
      // A best of 0 means no unassisted win yet, so the first time is taken as it is; std::min
      // against 0 would keep 0 for good.
      kept.best = kept.best == 0 ? game.time : std::min(kept.best, game.time);
      kept.win_times.push_back(game.time);
      // Times stand in the order they were played, so the front is the oldest.
      if (kept.win_times.size() > static_cast<size_t>(kKeptWinTimes)) kept.win_times.erase(kept.win_times.begin());
      if (game.deal) {
        // Once kKeptDeals deals are held, a new deal is no longer added, but the times of deals
        // already there can still improve.
        const auto found = kept.deal_best.find(*game.deal);
        if (found != kept.deal_best.end()) {
          found->second = std::min(found->second, game.time);
        } else if (kept.deal_best.size() < static_cast<size_t>(kKeptDeals)) {
          kept.deal_best.emplace(*game.deal, game.time);
        }
      }
      ++kept.run;
      break;
    // An assisted win counts as won and keeps the run going, but its time stays out of the best
    // time, the win times and the deal's best.
    case GameResult::kAssisted:
      ++kept.won;
      ++kept.assisted;
      ++kept.run;
      break;
    case GameResult::kAbandoned:
      ++kept.abandoned;
      kept.run = 0;
      break;
  }
  // This follows the switch so that it sees the run just raised or set to 0. An abandoned game
  // ends the run without lowering the best one.
  kept.best_run = std::max(kept.best_run, kept.run);
  kept.last_games.push_back(game);
  if (kept.last_games.size() > static_cast<size_t>(kLastGames)) kept.last_games.erase(kept.last_games.begin());
  // The days belong to the whole record and not to a mode. A daily game without a deal number adds
  // none, since a day's line needs one.
  if (mode == GameMode::kDaily && game.deal) AddDay(record, {game.date, *game.deal, game.result, game.time});
}

int32_t MedianWinTime(const ModeRecord& mode) {
  if (mode.win_times.empty()) return 0;
  // A copy is sorted because the record's own list must stay in playing order for LastWinTimes and
  // for dropping the oldest.
  std::vector<int32_t> times = mode.win_times;
  std::sort(times.begin(), times.end());
  const size_t middle = times.size() / 2;
  if (times.size() % 2 == 1) return times[middle];
  // With an even count the two middle times are averaged and rounded down: 1000 and 2001 give
  // 1500. The sum is made in 64 bits because two large 32-bit times could overflow.
  return static_cast<int32_t>((int64_t{times[middle - 1]} + times[middle]) / 2);
}

std::vector<int32_t> LastWinTimes(const ModeRecord& mode, int32_t count) {
  // A negative count becomes 0, and one larger than the list gives the whole list: with three
  // times kept, a count of 10 returns three. The order stays oldest first.
  const size_t keep = std::min(mode.win_times.size(), static_cast<size_t>(std::max(count, 0)));
  return {mode.win_times.end() - static_cast<std::ptrdiff_t>(keep), mode.win_times.end()};
}

std::optional<int32_t> BestOnDeal(const Record& record, GameMode mode, uint32_t deal) {
  const auto& deals = ModeOf(record, mode).deal_best;
  const auto found = deals.find(deal);
  // No entry means no unassisted win on this deal is kept, which an empty result tells apart from
  // a time of 0.
  if (found == deals.end()) return std::nullopt;
  return found->second;
}

DayRun DailyRun(const Record& record, int32_t today) {
  DayRun run;
  // After the loop `length` and `previous` describe the last run in the list, the only one that
  // can still be going on. The day's result is not looked at, so an abandoned daily game also
  // carries the run.
  int32_t length = 0;
  int64_t previous = 0;
  for (const DailyResult& day : record.days) {
    const int64_t index = DayIndex(day.date);
    // Day indexes are compared, not the date numbers, so a run crosses the end of a month:
    // 20240229 and 20240301 are neighbours although the numbers differ by 72. A gap starts a new
    // run at 1.
    length = length > 0 && index == previous + 1 ? length + 1 : 1;
    previous = index;
    run.best = std::max(run.best, length);
  }
  // The run goes on while yesterday was played: today is not over yet.
  if (length > 0 && previous >= DayIndex(today) - 1) run.current = length;
  return run;
}

// The pointer leads into the record's own list and must not be kept across AddGame or a new load,
// which can move or remove the days.
const DailyResult* DayOf(const Record& record, int32_t date) {
  const auto found =
      std::find_if(record.days.begin(), record.days.end(), [date](const DailyResult& day) { return day.date == date; });
  return found == record.days.end() ? nullptr : &*found;
}

int64_t DayIndex(int32_t date) {
  using namespace std::chrono;
  // 20240517 splits into 2024 by / 10000, 5 by / 100 % 100 and 17 by % 100. The date must have
  // passed ValidDate; for a day the calendar does not have, the result means nothing.
  const year_month_day day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                           std::chrono::day{static_cast<unsigned>(date % 100)}};
  return sys_days{day}.time_since_epoch().count();
}

bool ValidDate(int32_t date) {
  using namespace std::chrono;
  // The bounds keep the year at four digits, which the ten-character form in the file needs, and
  // turn away negative numbers before the casts to unsigned below.
  if (date < 10000101 || date > 99991231) return false;
  const year_month_day day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                           std::chrono::day{static_cast<unsigned>(date % 100)}};
  // This knows the lengths of the months and leap years: 20240229 passes and 20230229 does not.
  return day.ok();
}

std::string DateText(int32_t date) {
  char text[16];
  // The remainders hold a valid date's parts to four, two and two digits, so the text is ten
  // characters and ReadDate can read it back.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100, date % 100);
  return text;
}

// The date is its own deal number: 17 May 2024 is deal 20240517, the same for everyone on that
// day.
uint32_t DailyDealNumber(int32_t date) { return static_cast<uint32_t>(date); }

// ============================================================================================
// File text
// ============================================================================================
std::string RecordText(const Record& record) {
  // The lines written here must match word for word what ReadLine accepts, with this header first,
  // or the next load sets the file aside.
  std::string text = std::string(kRecordHeader) + "\n";
  for (int32_t k = 0; k < kModes; ++k) {
    const ModeRecord& mode = record.modes[static_cast<size_t>(k)];
    const std::string name = kModeNames[static_cast<size_t>(k)];
    text += "mode " + name + " started " + std::to_string(mode.started) + " won " + std::to_string(mode.won) +
            " assisted " + std::to_string(mode.assisted) + " abandoned " + std::to_string(mode.abandoned) + " best " +
            std::to_string(mode.best) + " run " + std::to_string(mode.run) + " best_run " +
            std::to_string(mode.best_run) + "\n";
    // The times are cut into lines of at most kWinTimesPerLine, oldest first, and reading them in
    // turn rebuilds the same order. A mode without wins gets no such line.
    for (size_t at = 0; at < mode.win_times.size(); at += kWinTimesPerLine) {
      text += "wins " + name;
      const size_t end = std::min(mode.win_times.size(), at + kWinTimesPerLine);
      for (size_t i = at; i < end; ++i) text += " " + std::to_string(mode.win_times[i]);
      text += "\n";
    }
    for (const PlayedGame& game : mode.last_games) {
      text += "game " + name + " " + DateText(game.date) + " " + (game.deal ? std::to_string(*game.deal) : "-") + " " +
              std::to_string(game.time) + " " + kResultNames[static_cast<size_t>(game.result)] + "\n";
    }
    for (const auto& [deal, time] : mode.deal_best) {
      text += "deal " + name + " " + std::to_string(deal) + " " + std::to_string(time) + "\n";
    }
  }
  // The list is already in rising order of date, which ReadLine demands of these lines.
  for (const DailyResult& day : record.days) {
    text += "day " + DateText(day.date) + " " + std::to_string(day.deal) + " " +
            kResultNames[static_cast<size_t>(day.result)] + " " + std::to_string(day.time) + "\n";
  }
  return text;
}

RecordRead ParseRecord(const std::string& text, Record& record, int32_t& bad_line) {
  record = Record{};
  bad_line = 0;
  std::istringstream in(text);
  std::string line;
  int32_t number = 0;
  const auto next = [&] {
    // One character more than the limit is asked for, so that a line that is too long can be told
    // from one of exactly the limit.
    if (!tavixunit::ReadBoundedLine(*in.rdbuf(), line, tavixunit::kFileLineLimit + 1)) return false;
    ++number;
    return true;
  };
  // Without the exact header the text is taken for another program's file, and an empty file
  // counts as such too. No line number is given then.
  if (!next() || line != kRecordHeader) return RecordRead::kForeign;
  while (next()) {
    if (line.size() > tavixunit::kFileLineLimit) {
      bad_line = number;
      return RecordRead::kDamaged;
    }
    const std::vector<std::string> words = Words(line);
    // Blank lines and those whose first word begins with # are passed over, but `next` has counted
    // them, so `bad_line` is still the line's place in the file, from 1.
    if (words.empty() || words[0][0] == '#') continue;
    if (!ReadLine(words, record)) {
      bad_line = number;
      // One bad line discards everything read so far, so the caller never plays on with half a
      // record.
      record = Record{};
      return RecordRead::kDamaged;
    }
  }
  return RecordRead::kGood;
}

// ============================================================================================
// The game's record and its file
// ============================================================================================
std::string LoadRecord() {
  // The state is cleared first, so each early return below leaves an empty record unless the file
  // was read in full.
  state = State{};
  tavixunit::FileReader probe(kRecordFile);
  const tavixunit::FileStatus status = probe.Status();
  // No file is the normal first start: there is nothing to tell the player, and saving stays
  // allowed.
  if (status == tavixunit::FileStatus::kMissing) return "";
  const int64_t size = probe.Size();
  std::string text;
  std::string why;
  int32_t bad_line = 0;
  if (status != tavixunit::FileStatus::kGood) {
    // A file that cannot be opened or read may still hold a good record, so it stays where it is
    // and saving is blocked. A file that was read and found wrong is moved aside instead.
    state.keep_file = true;
    return UnreadableText();
  }
  // The size is tested before any reading, so a huge file is never loaded into memory.
  if (size > static_cast<int64_t>(kRecordFileLimit)) {
    // TRANSLATORS: this and the next two say what is wrong with the record's file: the file's
    // name "statistics.txt" comes before them, and "and cannot be moved aside" or ": it is kept
    // as ..." after them.
    why = Tr("is too large to be a record");
  } else if (!tavixunit::ReadFileContents(kRecordFile, kRecordFileLimit, text)) {
    state.keep_file = true;
    return UnreadableText();
  } else {
    switch (ParseRecord(text, state.record, bad_line)) {
      case RecordRead::kGood: return "";
      case RecordRead::kForeign: why = Tr("is not a Velmora record"); break;
      case RecordRead::kDamaged:
        why = tavixunit::FillIn(Tr("is damaged at line {0}"), {std::to_string(bad_line)});
        break;
    }
  }
  // Whatever the parse left behind is dropped, because a new record starts from here.
  state.record = Record{};
  const std::string aside = AsideName();
  std::error_code error;
  if (!aside.empty()) std::filesystem::rename(kRecordFile, aside, error);
  if (aside.empty() || error) {
    // The old file still has the record's name, so a save would destroy it. Blocking saves keeps
    // it, at the price of this session's games.
    state.keep_file = true;
    // TRANSLATORS: {0} is the record's file name, "statistics.txt"; {1} what is wrong with it.
    return tavixunit::FillIn(Tr("{0} {1} and cannot be moved aside: this session's games are not kept."),
                             {kRecordFile, why});
  }
  // TRANSLATORS: {0} is the record's file name, "statistics.txt"; {1} what is wrong with it; {2}
  // the name it is kept under, "statistics-damaged.txt".
  return tavixunit::FillIn(Tr("{0} {1}: it is kept as {2}, and a new record is started."), {kRecordFile, why, aside});
}

bool SaveRecord() {
  // False here means the file is being spared on purpose, and the games go on counting in memory.
  if (state.keep_file) return false;
  return tavixunit::ReplaceFileContents(kRecordFile, RecordText(state.record));
}

// Changes through this reference go straight to what SaveRecord writes. The reference stays good
// across LoadRecord, which replaces the contents and not the object.
Record& GameRecord() { return state.record; }

// ============================================================================================
// Module
// ============================================================================================
void ResetRecord() { state = State{}; }

}  // namespace velmora
