// The widget gallery in a window: velmora_gallery [skin1|skin2]. It runs in the game folder (the
// one holding Resources/); started from elsewhere it looks for that folder beside its own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gallery_screen.h"
#include "gui/objects/objects.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

void EnterGameFolder(const char* program) {
  if (std::filesystem::exists("Resources")) return;
  std::error_code error;
  const auto beside = std::filesystem::canonical("/proc/self/exe", error).parent_path().parent_path() / "game";
  if (!error && std::filesystem::exists(beside / "Resources")) std::filesystem::current_path(beside, error);
  (void)program;
}

}  // namespace

int main(int argc, char** argv) {
  EnterGameFolder(argv[0]);
  const std::string requested = argc > 1 ? argv[1] : "";
  tavixunit::CreateMainWindow(gallery::kTitle, gallery::kWidth, gallery::kHeight, 0);
  const std::string skin = gallery::StartGallery(requested);
  gallery::BuildGalleryScreen(skin);
  // A pause presents the screen; then the window is ready to be looked at.
  tavixunit::Pause(1);
  std::printf("gallery ready: %s\n", skin.c_str());
  std::fflush(stdout);
  for (;;) {
    const std::string key = tavixunit::UpperCase(tavixunit::WaitKey());
    if (key == "ESCAPE") break;
    if (key == "TAB") tavixgui::FocusNext();
    if (key == "F5") gallery::BuildGalleryScreen(skin);
  }
  tavixunit::DestroyMainWindow();
}
