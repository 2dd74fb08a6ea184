// LoadGame on arbitrary bytes written to a file in a folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "game/rules.h"
#include "game/savegame.h"
#include "game/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kGame>();
  velmora::SetCell(1, 1, 7);
  velmora::SetTilesLeft(-1);
  const std::string path = (fuzz_support::Folder() / velmora::kSaveGameFile).string();
  fuzz_support::WriteInput(path, data, size);
  velmora::LoadGame(path);
  // Either the board was replaced (tiles left counted afresh) or it was kept untouched.
  const bool loaded = velmora::TilesLeft() >= 0;
  if (!loaded && velmora::Cell(1, 1) != 7) __builtin_trap();
  if (loaded && tavixunit::testing::MessageBoxesShown().size() != 0) __builtin_trap();
  int32_t tiles = 0;
  for (int32_t row = 1; row <= velmora::kRows; ++row) {
    for (int32_t column = 1; column <= velmora::kColumns; ++column) tiles += velmora::Cell(column, row) != 0;
  }
  if (loaded && tiles != velmora::TilesLeft()) __builtin_trap();
  return 0;
}
