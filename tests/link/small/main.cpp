// Uses a call of each layer through the widget library's one header, so the link needs the widget
// library, the picture store, the platform and its backend.
#include <cstdio>

#include "gui/tavixgui.h"
#include "picture/qim.h"
#include "platform/tavixunit.h"

int main() {
  tavixunit::CreateMainWindow("small", 200, 100, 0);
  tavixgui::ResetGuiState();
  const int32_t id = tavixgui::CreateObject("box", "LAYER", "1", "", "", "", 10, 10, 50, 50);
  qim::ResetPictureStore();
  std::printf("object %d\n", static_cast<int>(id));
  return id > 0 ? 0 : 1;
}
