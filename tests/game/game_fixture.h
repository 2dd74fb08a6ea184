// Shared set-up of the game flow tests: a fresh headless machine, every library at program start,
// and a current folder of its own that holds the generated game folder's pictures, sounds and
// skins (as links), so the game starts as it does in a real game folder and writes its files there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "game/engine/rules.h"
#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "game/state.h"
#include "gamedata/generate.h"
#include "gui/environment/environment.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "gui/text/gui_text.h"
#include "halloffame/halloffame.h"
#include "halloffame/state.h"
#include "picture/state.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora::testing {

namespace ts = tavixunit::testing;
namespace fs = std::filesystem;

// The generated game folder, written once per test program.
inline const fs::path& GeneratedFolder() {
  static const struct Folder {
    Folder() : path(fs::temp_directory_path() / ("velmora-game-flow-" + std::to_string(::getpid()))) {
      std::error_code error;
      fs::remove_all(path, error);
      gamedata::WriteGameFolder(path.string());
    }
    ~Folder() {
      std::error_code error;
      fs::remove_all(path, error);
    }
    fs::path path;
  } folder;
  return folder.path;
}

struct Placed {
  int32_t column;
  int32_t row;
  uint8_t kind;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    folder_.emplace("velmora-game");
    for (const auto& entry : fs::directory_iterator(GeneratedFolder())) {
      // The Hall of Fame is each test's own: it starts without one, as after a lost file.
      if (entry.path().filename() == halloffame::kHallOfFameFile) continue;
      fs::create_symlink(entry.path(), folder_->path() / entry.path().filename());
    }
    // Well after the machine started; tests of the first minutes set their own.
    ts::SetTickCount(kStartTick);
    script_.clear();
    ts::SetIdleHandler([this] {
      if (script_.empty()) return;  // nothing more from the player: the wait runs its time
      const std::function<void()> action = std::move(script_.front());
      script_.pop_front();
      action();
    });
  }
  void TearDown() override {
    ts::SetIdleHandler(nullptr);
    folder_.reset();
  }

  // Starts the game and forgets what its start-up showed and played.
  void Start() {
    StartGame();
    shown_before_ = ts::MessageBoxesShown().size();
    sounds_before_ = ts::SoundsPlayed().size();
  }

  // Input arrives as a player gives it: one event each time the game waits for some. Turns of the
  // main loop run until the script and the queue are used up.
  void Script(std::vector<std::function<void()>> actions) {
    for (auto& action : actions) script_.push_back(std::move(action));
  }
  void Turns() {
    for (int32_t turn = 0; !script_.empty() || ts::QueuedEvents() > 0; ++turn) {
      ASSERT_LT(turn, 200) << "the game does not take its input";
      GameTurn();
    }
  }
  static std::vector<std::function<void()>> ClickActions(int32_t x, int32_t y) {
    return {[x, y] { ts::PushMotion(x, y); }, [] { ts::PushButton(1, true); }, [] { ts::PushButton(1, false); }};
  }
  void ClickAt(int32_t x, int32_t y) {
    Script(ClickActions(x, y));
    Turns();
  }
  void ClickCell(int32_t column, int32_t row) { ClickAt(CellX(column) + kTileWidth / 2, CellY(row) + kTileHeight / 2); }
  void ClickButton(const std::string& name) {
    ClickAt(tavixgui::GetObjectMetric(name, "X1") + 10, tavixgui::GetObjectMetric(name, "Y1") + 10);
  }

  // A board holding only these tiles, on a screen built for it.
  static void SetBoard(const std::vector<Placed>& tiles) {
    ClearBoard();
    for (const Placed& tile : tiles) SetCell(tile.column, tile.row, tile.kind);
    SetTilesLeft(static_cast<int32_t>(tiles.size()));
    BuildScreen();
  }
  static std::string Board() {
    std::string cells;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) cells.push_back(static_cast<char>(Cell(column, row)));
    }
    return cells;
  }

  // What was played and shown since Start.
  std::vector<std::string> SoundsSinceStart() const {
    const auto& all = ts::SoundsPlayed();
    return {all.begin() + static_cast<std::ptrdiff_t>(sounds_before_), all.end()};
  }
  std::vector<ts::ShownMessageBox> BoxesSinceStart() const {
    const auto& all = ts::MessageBoxesShown();
    return {all.begin() + static_cast<std::ptrdiff_t>(shown_before_), all.end()};
  }
  static uint32_t Pixel(int32_t x, int32_t y) { return tavixunit::PixelToColour(ts::SurfacePixel(x, y)); }
  // Every pixel of an object's rectangle, row by row: how it looks on screen now.
  static std::vector<uint32_t> ObjectPixels(const std::string& name) {
    std::vector<uint32_t> pixels;
    for (int32_t y = tavixgui::GetObjectMetric(name, "Y1"); y <= tavixgui::GetObjectMetric(name, "Y2"); ++y) {
      for (int32_t x = tavixgui::GetObjectMetric(name, "X1"); x <= tavixgui::GetObjectMetric(name, "X2"); ++x)
        pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }

  static constexpr uint32_t kStartTick = 50'000'000;
  std::optional<velmora_test::ScratchFolder> folder_;
  size_t shown_before_ = 0;
  size_t sounds_before_ = 0;
  std::deque<std::function<void()>> script_;
};

}  // namespace velmora::testing
