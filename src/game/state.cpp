// The game library's files, reset in one place so that no caller picks a subset.

#include "game/state.h"

#include "game/assist.h"
#include "game/board_keys.h"
#include "game/game_flow.h"
#include "game/game_sound.h"
#include "game/pause.h"
#include "game/rules.h"
#include "game/screen_options.h"
#include "game/settings.h"
#include "game/settings_window.h"
#include "game/skin_choice.h"
#include "game/user_folder.h"

namespace velmora {

void ResetGameState() {
  ResetRules();
  ResetAssist();  // the saved game and the screen keep no state of their own
  ResetGameSound();
  ResetGameFlow();
  ResetSettings();
  ResetUserFolderModule();
  ResetSkinChoice();
  ResetSettingsWindow();
  ResetScreenOptions();
  ResetPause();
  ResetBoardKeys();
}

}  // namespace velmora
