// The game library's files, reset in one place so that no caller picks a subset.

#include "game/state.h"

#include "game/engine/state.h"
#include "game/files/record.h"
#include "game/files/user_folder.h"
#include "game/play/assist.h"
#include "game/play/board_keys.h"
#include "game/play/demo.h"
#include "game/play/game_flow.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/path.h"
#include "game/play/pause.h"
#include "game/play/screen_options.h"
#include "game/play/statistics_window.h"
#include "game/settings/settings.h"
#include "game/settings/settings_window.h"
#include "game/settings/skin_choice.h"
#include "game/settings/tile_choice.h"

namespace velmora {

// Calls one reset per module in a fixed sequence, the engine's first, then those for play,
// settings and files. It passes nothing in and uses no result, so no step here depends on what an
// earlier one returned. A module is covered only by its own line here: one that gains state to
// reset needs its call added by hand.
void ResetGameState() {
  ResetEngineState();
  ResetAssist();
  ResetDemo();
  ResetGameScreen();
  ResetGameSound();
  ResetGameFlow();
  ResetSettings();
  ResetUserFolderModule();
  ResetSkinChoice();
  ResetTileChoice();
  ResetSettingsWindow();
  ResetScreenOptions();
  ResetPause();
  ResetBoardKeys();
  ResetRecord();
  ResetGameRecord();
  ResetStatisticsWindow();
  ResetPath();
}

}  // namespace velmora
