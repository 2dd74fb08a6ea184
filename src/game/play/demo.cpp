// The demonstration.
#include "game/play/demo.h"

#include <optional>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "game/play/path.h"
#include "game/settings/settings.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "platform/services.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

struct State {
  bool on_first_turn = false;
  bool running = false;
  int64_t next_pair = 0;  // clock time of the next pair
};

State state;

void Stop() { state.running = false; }

// The pair to play: the known way's next, else (while the search runs) none yet, else a legal one.
std::optional<CellPair> NextPair() {
  if (const std::optional<CellPair> winning = WinningPair()) return winning;
  if (WaySearchRunning()) return std::nullopt;
  const std::vector<CellPair> pairs = LegalPairs();
  if (pairs.empty()) return std::nullopt;
  return pairs.front();
}

// Two picks as two clicks make them: each cell marked, the line that joins them shown for a pick's
// pause, then the pair resolved.
void PlayPair(const CellPair& pair) {
  const Spot held = FirstSpot();  // a pick the player left held is let go
  ClearSelection();
  if (held.column != 0) DrawCell(held.column, held.row);
  for (const Spot spot : {pair.one, pair.two}) {
    DrawSpotMark(spot.column, spot.row);
    if (spot.column == pair.two.column && spot.row == pair.two.row) {
      if (Settings().show_path) DrawPairPath(FindPairPath(CurrentCells(), pair.one, pair.two));
      tu::Pause(kSpotPause);
    }
    if (SelectSpot(spot.column, spot.row) && ResolvePicks().pair_left) AfterPairLeft();
  }
}

}  // namespace

bool StartDemo() {
  state.running = true;
  state.next_pair = ClockNow() + kDemoPairTime;
  tavixgui::WakeStepWithin(kDemoPairTime);
  return true;
}

void DemoOnFirstTurn() { state.on_first_turn = true; }

bool DemoRunning() { return state.running; }

bool DemoTurn() {
  if (state.on_first_turn) {
    state.on_first_turn = false;
    RunAction("demo");  // as D does: the game is helped
  }
  if (!state.running) return false;
  if (!tavixgui::LastKey().empty() || !tavixgui::ActivatedName().empty()) {
    Stop();
    tu::SetLastKeyCode(0);
    tavixgui::ClearActivated();
    return true;
  }
  if (TilesLeft() <= 0) {
    Stop();
    return false;
  }
  const int64_t now = ClockNow();
  if (now < state.next_pair) {
    tavixgui::WakeStepWithin(static_cast<int32_t>(state.next_pair - now));
    return true;
  }
  const std::optional<CellPair> pair = NextPair();
  if (!pair) {
    if (!WaySearchRunning()) Stop();  // nothing can go: the stuck box has had its say
    return true;
  }
  PlayPair(*pair);
  tavixgui::NoteActivity();  // someone is watching: a pair played is as good as a move of the pointer
  state.next_pair = ClockNow() + kDemoPairTime;
  if (TilesLeft() <= 0 || tu::NeedsRedraw()) Stop();
  if (state.running) tavixgui::WakeStepWithin(kDemoPairTime);
  return true;
}

void ResetDemo() { state = State{}; }

}  // namespace velmora
