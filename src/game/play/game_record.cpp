// The game in play as the record follows it, the daily deal and the deal line's text.
#include "game/play/game_record.h"

#include <optional>

#include "game/engine/rules.h"
#include "game/play/assist.h"
#include "game/play/game_flow.h"
#include "game/play/game_sound.h"
#include "game/text.h"
#include "halloffame/halloffame.h"
#include "platform/services.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

struct State {
  bool following = false;  // a game is on the board and not yet kept
  GameMode mode = GameMode::kPlain;
  std::optional<uint32_t> deal;         // none for a loaded game
  int32_t date = 0;                     // the day the game was dealt
  int32_t start_tiles = 0;              // tiles when it began: fewer now means a pair was taken
  std::optional<uint32_t> daily_asked;  // the next deal of this number is the daily deal
  int32_t daily_date = 0;
  int32_t today = 0;  // tests' date; 0: the clock's
};

State state;

void Keep(GameResult result, int32_t time) {
  state.following = false;
  AddGame(GameRecord(), state.mode, {state.date, state.deal, time, result});
  // A file that cannot be written now is tried again after the next game: the record in memory
  // keeps every game meanwhile.
  SaveRecord();
}

}  // namespace

// ============================================================================================
// The game in play
// ============================================================================================
void LoadGameRecord() {
  const std::string told = LoadRecord();
  if (!told.empty()) tu::ShowMessageBox(Tr("Statistics.."), told, "OK", "!", "APPLICATION");
}

void BeginRecordedGame(bool loaded) {
  state.following = true;
  state.deal = loaded ? std::nullopt : std::optional<uint32_t>(DealNumber());
  state.date = Today();
  state.start_tiles = TilesLeft();
  state.mode = GameSettle() == Settle::kFall ? GameMode::kGravity : GameMode::kPlain;
  if (!loaded && state.daily_asked && *state.daily_asked == DealNumber()) {
    state.mode = GameMode::kDaily;
    state.date = state.daily_date;
  }
  state.daily_asked.reset();
}

void EndRecordedGame() {
  if (!state.following) return;
  state.following = false;
  // A deal looked at and left without a pair taken is no game played.
  if (TilesLeft() == state.start_tiles) return;
  Keep(GameResult::kAbandoned, ClampedTime(PlayTime()));
}

void RestartRecordedGame() {
  if (!state.following || TilesLeft() == state.start_tiles) return;
  Keep(GameResult::kAbandoned, ClampedTime(PlayTime()));
  state.following = true;  // the same deal, mode and day again, from its first board
}

void RecordWin(int32_t time, bool assisted) {
  if (!state.following) return;
  Keep(assisted ? GameResult::kAssisted : GameResult::kWon, time);
}

GameMode RecordedMode() { return state.mode; }

// ============================================================================================
// The daily deal
// ============================================================================================
void AskDailyDeal() {
  state.daily_date = Today();
  state.daily_asked = DailyDealNumber(state.daily_date);
  SetFirstDeal(*state.daily_asked);
}

bool PlayDailyDeal() {
  PlayGameSound("gong.wav");
  AskDailyDeal();
  NewGame();
  return true;
}

int32_t Today() {
  if (state.today != 0) return state.today;
  const tu::Date date = tu::CurrentDate();
  return date.year * 10000 + date.month * 100 + date.day;
}

void SetTodayForTests(int32_t date) { state.today = date; }

// ============================================================================================
// The deal line
// ============================================================================================
std::string DealLineText() {
  const bool daily = state.mode == GameMode::kDaily && state.deal;
  // TRANSLATORS: above the board's right end in a daily deal: {0} is the day, "2026-12-18".
  const std::string text = daily ? tu::FillIn(Tr("Daily {0}"), {DateText(state.date)}) : DealText();
  if (!state.deal) return text;
  if (const std::optional<int32_t> best = BestOnDeal(GameRecord(), state.mode, *state.deal)) {
    // TRANSLATORS: {0} is "Deal 1234" or "Daily 2026-12-18", {1} the player's best time on it.
    return tu::FillIn(Tr("{0}   your best {1}"), {text, halloffame::TimeText(*best)});
  }
  return text;
}

// ============================================================================================
// Module
// ============================================================================================
void ResetGameRecord() { state = State{}; }

}  // namespace velmora
