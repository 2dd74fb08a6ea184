// Velmora: enters the game folder (the build's, or the player's own), then plays.
#include "game/files/command_line.h"
#include "game/files/user_folder.h"
#include "game/play/game_flow.h"
#include "game/play/screen_options.h"

int main(int argc, char** argv) {
  if (const int32_t code = velmora::TakeScaleOption(argc, argv); code != velmora::kRunGame) return code;
  if (const int32_t code = velmora::ReadPlayOptions(argc, argv); code != velmora::kRunGame) return code;
  if (const int32_t code = velmora::EnterGameFolder(argc, argv); code != velmora::kRunGame) return code;
  velmora::RunGame();
}
