// The widget gallery in a window: velmora_gallery [skin1|skin2] [--blocking]. It runs the GUI
// step, so every control can be hovered, pressed, ticked, typed into, dragged and focused with
// Tab, and echoes what the program reads (the activated object and its VALUE) on the bottom line
// and on standard output. --blocking turns on the step's blocking idle wait. It runs in the game
// folder (the one holding Resources/); started from elsewhere it looks for that folder beside its own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gallery_screen.h"
#include "gui/objects/gui_step.h"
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
  std::string requested;
  bool blocking = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--blocking") {
      blocking = true;
    } else {
      requested = argument;
    }
  }
  tavixunit::CreateMainWindow(gallery::kTitle, gallery::kWidth, gallery::kHeight, 0);
  const std::string skin = gallery::StartGallery(requested);
  gallery::BuildGalleryScreen(skin);
  tavixgui::SetBlockingIdle(blocking);
  // A pause presents the screen; then the window is ready to be looked at.
  tavixunit::Pause(1);
  std::printf("gallery ready: %s\n", skin.c_str());
  std::fflush(stdout);
  for (;;) {
    tavixgui::GuiStep();
    if (tavixgui::ExitRequested() || tavixunit::UpperCase(tavixgui::LastKey()) == "ESCAPE") break;
    if (tavixunit::NeedsRedraw()) tavixgui::RedrawAll();
    const std::string name = tavixgui::ActivatedName();
    if (name.empty()) continue;
    const std::string value = tavixgui::GetObjectValue(name);
    gallery::Echo(name, value);
    std::printf("activated %s: %s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
    tavixgui::ClearActivated();
    // The program has acted on a clicked button: it goes back to rest.
    if (value == "4" && gallery::IsButton(name)) {
      tavixgui::SetObjectState(name, 0);
      tavixgui::RedrawObject(name);
    }
  }
  tavixunit::DestroyMainWindow();
}
