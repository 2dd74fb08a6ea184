// The pause panel and its wait.
#include "game/play/pause.h"

#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "game/settings/settings.h"
#include "game/text.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

struct State {
  int64_t paused_total = 0;
};

State state;

// The board's whole area in the skin's background colour, the words in the middle: nothing of
// the tiles shows while the clock stands.
void DrawPausePanel() {
  const uint32_t background = tavixgui::SkinColour(1);
  tu::FillBox(kBoardX, kBoardY, kBoardX + 12 * kTileWidth, kBoardY + 7 * kTileHeight, tu::MakeColour(0, 0, 0),
              background);
  tu::SelectFont("arial", "greek", 45, 0, 0, 0);
  const uint32_t colour = tu::TextColour();
  const int32_t mode = tu::BackgroundMode();
  // The words in the text colour where it reads on the panel, else in black or white.
  tu::SetTextColour(tavixgui::ReadableTextColour(colour, background));
  tu::SetBackgroundMode("TRANSPARENT");
  tu::SetTextCursor(0, kPausedTextY);
  tu::WriteCentredLine(Tr(kPausedText));
  tu::SetTextColour(colour);
  tu::SetBackgroundMode(mode == 1 ? "TRANSPARENT" : "OPAQUE");
  tu::SelectFont("arial", "greek", 15, 0, 0, 0);
}

bool AnyButtonWentDown() {
  bool down = false;
  for (int32_t button = 1; button <= 3; ++button) down = tu::ReadButtonEvent(button) == 1 || down;
  return down;
}

}  // namespace

bool PauseOnFocusLoss() { return Settings().pause_on_focus_loss && !tu::HasInputFocus(); }

bool PauseGame() {
  const int64_t from = ClockNow();
  DrawPausePanel();
  tu::ResetButtonEvents();
  for (;;) {
    if (tu::WaitMessageIsKey()) break;
    if (AnyButtonWentDown()) break;
    if (tu::NeedsRedraw()) {
      BuildScreen();
      DrawPausePanel();
    }
  }
  // The key or click that ends the pause does nothing else.
  tu::ReadKey();
  tu::ResetButtonEvents();
  const int64_t paused = ClockNow() - from;
  state.paused_total += paused;
  SetStartTime(StartTime() + paused);
  BuildScreen();
  return true;
}

int64_t PausedTotal() { return state.paused_total; }

void ResetPause() { state = State{}; }

}  // namespace velmora
