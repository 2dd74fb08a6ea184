// The game in play as the player's record sees it: which mode it is in, when it counts (from its
// first pair taken, or its win), how it ends (a win, with help or without, or abandoned by a new
// deal, a load or the exit), the daily deal, and the line above the board that names the deal
// with the player's best time on it.
#pragma once

#include <cstdint>
#include <string>

#include "game/files/record.h"

namespace velmora {

// ---- The game in play -------------------------------------------------------------------------------
// At start-up: reads the record; a file set aside or left alone is told in one message box line.
void LoadGameRecord();
// After a deal or a load: the game now on the board is the one the record follows. A loaded game's
// deal is not known, so it has no best time.
void BeginRecordedGame(bool loaded);
// Before a deal, a load or the exit: a game in which a pair was taken and that was not won is kept
// as abandoned, and the file written.
void EndRecordedGame();
// Before a restart: the attempt is kept as abandoned when a pair was taken, and the record goes on
// following the same game.
void RestartRecordedGame();
void RecordWin(int32_t time, bool assisted);  // the game on the board was won in `time` ms
GameMode RecordedMode();                      // the mode of the game on the board

// ---- The daily deal ---------------------------------------------------------------------------------
// The next deal is today's daily deal (--daily, before the first deal).
void AskDailyDeal();
// Abandons the game in play and deals today's daily deal; the caller rebuilds the screen.
bool PlayDailyDeal();
int32_t Today();                      // the local date as year * 10000 + month * 100 + day
void SetTodayForTests(int32_t date);  // 0: the clock's date again

// ---- The deal line ------------------------------------------------------------------------------------
// "Deal 1234", or "Daily 2026-12-18", with "   your best 1:02.345" after it when the player has
// won that deal before without help in this mode; translated.
std::string DealLineText();

// ---- Module -----------------------------------------------------------------------------------------------
void ResetGameRecord();  // no game followed, the clock's date

}  // namespace velmora
