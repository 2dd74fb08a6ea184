// The saved game's reader on arbitrary bytes written to a file in a folder of its own: a board it
// reads goes on the game's board, as a load puts it there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "game/engine/rules.h"
#include "game/engine/savegame.h"
#include "platform/testing.h"
#include "support/reset_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kEngine>();
  velmora::SetCell(1, 1, 7);
  velmora::SetTilesLeft(-1);
  const std::string path = (fuzz_support::Folder() / velmora::kSaveGameFile).string();
  fuzz_support::WriteInput(path, data, size);
  const velmora::SavedBoard saved = velmora::ReadSavedBoard(path);
  const bool loaded = saved.status == velmora::SavedBoardStatus::kRead;
  if (loaded) velmora::PutSavedBoard(saved.cells);
  // Either the board was replaced (tiles left counted afresh) or it was kept untouched, and told why.
  if (loaded != (velmora::TilesLeft() >= 0)) __builtin_trap();
  if (!loaded && (velmora::Cell(1, 1) != 7 || saved.message.empty())) __builtin_trap();
  if (loaded && !saved.message.empty()) __builtin_trap();
  int32_t tiles = 0;
  for (int32_t row = 1; row <= velmora::kRows; ++row) {
    for (int32_t column = 1; column <= velmora::kColumns; ++column) tiles += velmora::Cell(column, row) != 0;
  }
  if (loaded && tiles != velmora::TilesLeft()) __builtin_trap();
  return 0;
}
