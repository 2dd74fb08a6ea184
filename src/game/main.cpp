// Velmora: enters the game folder (the build's, or the player's own), then plays.
#include "game/command_line.h"
#include "game/game_flow.h"
#include "game/screen_options.h"
#include "game/user_folder.h"

int main(int argc, char** argv) {
  if (const int32_t code = velmora::TakeScaleOption(argc, argv); code != velmora::kRunGame) return code;
  if (const int32_t code = velmora::ReadPlayOptions(argc, argv); code != velmora::kRunGame) return code;
  if (const int32_t code = velmora::EnterGameFolder(argc, argv); code != velmora::kRunGame) return code;
  velmora::RunGame();
}
