// The game's flow: start-up (window, loading text, widget library, tile sheet, Hall of Fame, gong,
// splash), then one turn after another of the main loop (the button row, board clicks, the win,
// the rebuild after damage) until Exit or the window's close ends the program with code 0.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/rules.h"
#include "platform/language.h"

namespace velmora {

// ---- Program -------------------------------------------------------------------------------------
constexpr int32_t kSplashPause = 2700;    // ms the splash picture stays before the board
constexpr int32_t kSpotPause = 220;       // ms a picked cell shows its mark before it is resolved
constexpr int32_t kDroppedEvents = 10;    // button events read away after a pick
constexpr int32_t kLoadPenalty = 180000;  // a loaded game starts with three minutes on the clock
// The restart's question in English, translated where it is asked.
constexpr const char* kRestartText =
    // TRANSLATORS: the question R asks, with the buttons Yes and No.
    tavixunit::TextNoop("Play this deal again from its first board?\n\nThe pairs played so far are lost.");

[[noreturn]] void RunGame();  // StartGame, then GameTurn until the program ends
void StartGame();             // the start-up, up to the first built board screen
void GameTurn();              // one turn of the main loop
void NewGame();               // a fresh deal in the mode the settings ask for; the clock starts again
// After SelectSpot gave true, what a board click does: the pair resolved with its line, its sound,
// every changed cell redrawn. The demonstration's pairs take this way too.
SelectionOutcome ResolvePicks();
// The first board of the game now (a deal, or a loaded board) kept for a restart, with the time the
// clock then starts from: 0, or the load's penalty.
void KeepFirstBoard(int64_t clock_offset);
bool PairsPlayed();  // the board is no longer the game's first board
// The game's first board again, after a question when pairs were played: the clock starts again
// (a loaded game with its penalty), the helps are forgotten, the Hall of Fame is open to it. True
// when it restarted.
bool RestartGame();
// How the game's tiles settle, with the Hall of Fame of that mode: gravity games keep their own
// file (kGravityHallOfFameFile) in the same format.
void SetGameMode(Settle settle);
// Saves the Hall of Fame and ends the program with code 0, as Exit does; also run when the window
// system closes the window.
[[noreturn]] void ExitGame();

// ---- Clock ---------------------------------------------------------------------------------------
// Milliseconds since the machine started, in 64 bits: the tick count followed over its wraps, so
// that a start time three minutes before it is simply negative.
int64_t ClockNow();
int64_t StartTime();
void SetStartTime(int64_t ms);
int64_t PlayTime();               // now - start time
int32_t ClampedTime(int64_t ms);  // into 0..INT32_MAX for the Hall of Fame
// The texts of the win's and the About box, translated.
std::string WinText(int64_t play_time);    // "You won in , 2:05.500  "
std::string AboutText(int64_t play_time);  // the About box: author, addresses, "Playing for " + time

// ---- Module --------------------------------------------------------------------------------------
void ResetGameFlow();  // clock at the start

}  // namespace velmora
