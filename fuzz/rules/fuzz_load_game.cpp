// LoadGame on arbitrary bytes written to a file in a folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/rules.h"
#include "game/savegame.h"
#include "game/state.h"
#include "platform/testing.h"

namespace {

const std::string& SavedGamePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    static std::string made;
    made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern + "/" + velmora::kSaveGameFile;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavixunit::testing::ResetHeadless();
  velmora::ResetGameState();
  velmora::SetCell(1, 1, 7);
  velmora::SetTilesLeft(-1);
  std::ofstream(SavedGamePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  velmora::LoadGame(SavedGamePath());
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
