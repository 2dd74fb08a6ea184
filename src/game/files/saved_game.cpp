// Saving and loading the board, with the player's messages.
#include "game/files/saved_game.h"

#include "game/engine/rules.h"
#include "game/engine/savegame.h"
#include "game/play/game_flow.h"
#include "game/text.h"
#include "platform/services.h"

namespace velmora {

namespace {

void ShowSaveMessage(const std::string& text) { tavixunit::ShowMessageBox(" ", text, "OK", "", "APPLICATION"); }

}  // namespace

void SaveGame(const std::string& file_name) {
  // TRANSLATORS: {0} is the saved game's file name, "savegame.vlm".
  if (!WriteSavedBoard(file_name))
    ShowSaveMessage(tavixunit::FillIn(Tr("Could not save {0} , the game was not saved.."), {file_name}));
}

bool LoadGame(const std::string& file_name) {
  const SavedBoard saved = ReadSavedBoard(file_name);
  if (saved.status == SavedBoardStatus::kMissing) ClearBoard();
  if (saved.status != SavedBoardStatus::kRead) {
    ShowSaveMessage(saved.message);
    return false;
  }
  SetGameMode(saved.settle);
  PutSavedBoard(saved.cells);
  return true;
}

}  // namespace velmora
