// The screen saver: the logo wandering over a black screen until the pointer moves or a key is
// pressed, and everything it borrowed (screen, pointer, folder, load position) given back.
#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "gui/environment/cursors.h"
#include "gui/environment/environment.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/gui_step_internal.h"
#include "picture/draw.h"
#include "picture/qim_file.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr int32_t kChecksPerPlace = 100;  // looks at the pointer and keys before the logo moves on
constexpr int32_t kCheckPause = 130;      // ms between the looks (ended early by input)
constexpr int32_t kEraseMargin = 2;       // pixels around the logo blackened when it moves

// The pixel memory's rows below every registered picture: the logo is read there, so neither its
// cells nor their blackening when it is unloaded touch a picture the program still draws.
int32_t FreeRowsStart() {
  int32_t bottom = 0;
  for (int32_t index = 1; index <= qim::PictureCount(); ++index) {
    bottom = std::max(bottom, qim::PictureRecord(index).y2);
  }
  return std::clamp(bottom, 0, qim::kMemoryHeight);
}

// Changes into the resources folder and loads the logo there; false (nothing loaded, nothing
// said) when the folder or the file is missing. A saver runs every few idle minutes, so a missing
// logo must not bring up the picture store's message box each time.
bool LoadLogo() {
  std::error_code error;
  std::filesystem::current_path(ResourcesPath(), error);
  if (error) return false;
  const std::filesystem::path file = std::string(kScreenSaverLogo) + ".qim";
  if (!std::filesystem::is_regular_file(file, error)) return false;
  qim::LoadQimPicture(kScreenSaverLogo);
  return qim::LocatePicture(kScreenSaverLogo) != 0;
}

// A place in 0..limit - size - 1, or 0 when the logo is as large as the screen or larger.
int32_t RandomPlace(std::mt19937& random, int32_t limit, int32_t size) {
  const int64_t last = int64_t{limit} - size - 1;
  if (last <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(last))(random);
}

}  // namespace

void ScreenSaver() {
  tavixunit::SaveScreen();
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  const int32_t load_x = qim::LoadPositionX();
  const int32_t load_y = qim::LoadPositionY();
  qim::SetLoadPosition(0, FreeRowsStart());
  tavixunit::SetCursorShape("ARROW");
  const bool logo = LoadLogo();

  const int32_t pointer_x = tavixunit::MouseX();
  const int32_t pointer_y = tavixunit::MouseY();
  const int32_t width = tavixunit::WindowWidth();
  const int32_t height = tavixunit::WindowHeight();
  tavixunit::SetMousePosition(width, height);
  const int32_t corner_x = tavixunit::MouseX();
  const int32_t corner_y = tavixunit::MouseY();
  tavixunit::ClearScreen();
  std::mt19937 random(tavixunit::TickCount());

  const int32_t size_x = logo ? qim::PictureProperty(kScreenSaverLogo, "SIZEX") : 0;
  const int32_t size_y = logo ? qim::PictureProperty(kScreenSaverLogo, "SIZEY") : 0;
  int32_t x = 0;
  int32_t y = 0;
  for (bool done = false; !done;) {
    if (logo) {
      tavixunit::FillBox(x - kEraseMargin, y - kEraseMargin, x + size_x + kEraseMargin, y + size_y + kEraseMargin, 0,
                         0);
      x = RandomPlace(random, width, size_x);
      y = RandomPlace(random, height, size_y);
      qim::DrawPicture(kScreenSaverLogo, x, y);
    }
    for (int32_t check = 0; check < kChecksPerPlace && !done; ++check) {
      if (!tavixunit::InputWaiting()) tavixunit::WaitForInput(kCheckPause);
      done = tavixunit::MouseX() != corner_x || tavixunit::MouseY() != corner_y || !tavixunit::ReadKey().empty();
    }
  }

  RememberCursor("");
  ShowCursor("ARROW");
  tavixunit::SetMousePosition(pointer_x, pointer_y);
  if (logo) qim::UnloadPicture(kScreenSaverLogo);
  qim::SetLoadPosition(load_x, load_y);
  if (!error) std::filesystem::current_path(folder, error);
  tavixunit::RestoreScreen();
}

}  // namespace tavixgui
