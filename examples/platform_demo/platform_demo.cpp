// The platform demonstration: the 1000x760 window with text in
// Greek and English, a few shapes, and an echo of every key and click. F1 switches the key
// names to the Greek keyboard, C cycles the cursors, S cuts the window's corners;
// Escape or the window system's close ends it.

#include <array>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace tu = tavixunit;

namespace {

constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 760;
constexpr int32_t kEchoTop = 430;
constexpr int32_t kEchoLines = 12;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kCorner = 24;
constexpr std::array<const char*, 9> kCursors = {"ARROW",   "WAIT",      "APP_STARTING", "MOVE", "SIZE_NS",
                                                 "SIZE_WE", "SIZE_NESW", "SIZE_NWSE",    "EMPTY"};

struct Demo {
  std::array<std::string, kEchoLines> echo;
  int32_t next_line = 0;
  size_t cursor = 0;
  bool shaped = false;
};

void Write(int32_t x, int32_t y, const std::string& utf8, int32_t height, uint32_t colour) {
  tu::SelectFont("arial", "GREEK", height, 400, 0, 0);
  tu::SetTextColour(colour);
  tu::WriteAt(x, y, tu::Utf8ToCp1253(utf8));
}

void DrawEcho(const Demo& demo) {
  tu::FillBox(20, kEchoTop, kWidth - 20, kEchoTop + kEchoLines * kLineHeight + 10, tu::MakeColour(90, 90, 120),
              tu::MakeColour(20, 20, 40));
  for (int32_t i = 0; i < kEchoLines; ++i) {
    const std::string& line = demo.echo[static_cast<size_t>((demo.next_line + i) % kEchoLines)];
    tu::SelectFont("arial", "GREEK", 17, 400, 0, 0);
    tu::SetTextColour(tu::MakeColour(220, 230, 255));
    tu::WriteAt(32, kEchoTop + 6 + i * kLineHeight, line);  // already code page 1253
  }
}

void DrawScene(const Demo& demo) {
  tu::FillScreen(tu::MakeColour(12, 16, 28));
  Write(30, 20, "Velmora — tavixunit", 45, tu::MakeColour(255, 220, 120));
  Write(30, 80, "Καλώς ήρθατε! Το παράθυρο, τα πλήκτρα και το ποντίκι δουλεύουν.", 25, tu::MakeColour(160, 220, 255));
  Write(30, 115, "Welcome! Press keys or click anywhere; the echo below names them.", 25,
        tu::MakeColour(230, 230, 230));
  Write(30, 150, "F1: Greek/English key names   C: next cursor   S: cut the corners   Escape: end", 17,
        tu::MakeColour(150, 150, 170));

  tu::SetLineWidth(1);
  tu::FillBox(40, 200, 240, 380, tu::MakeColour(255, 255, 255), tu::MakeColour(180, 40, 60));
  tu::DrawFrame(260, 200, 460, 380, tu::MakeColour(80, 200, 120));
  tu::SetLineWidth(5);
  tu::DrawLine(270, 210, 450, 370, tu::MakeColour(80, 200, 120));
  tu::SetLineWidth(1);
  for (int32_t r = 20; r <= 90; r += 14) tu::DrawCircle(580, 290, r, tu::MakeColour(120, 160, 255));
  for (int32_t x = 700; x < 960; x += 4) {
    tu::DrawLine(x, 200, 960 - (x - 700), 380, tu::MakeColour(40 + (x - 700) / 2, 120, 200 - (x - 700) / 2));
  }
  DrawEcho(demo);
  tu::MarkRedrawn();
}

void Echo(Demo& demo, const std::string& utf8) {
  demo.echo[static_cast<size_t>(demo.next_line)] = tu::Utf8ToCp1253(utf8);
  demo.next_line = (demo.next_line + 1) % kEchoLines;
  DrawEcho(demo);
}

void SetShape(bool cut) {
  if (!cut) {
    tu::SetWindowRegion(tu::NoRegion(), true);
    return;
  }
  tu::Region shape = tu::RectRegion(kCorner, 0, kWidth - kCorner, kHeight);
  tu::CombineRegions(shape, tu::RectRegion(0, kCorner, kWidth, kHeight - kCorner));
  tu::SetWindowRegion(shape, true);
}

void OnKey(Demo& demo, const std::string& name) {
  const int32_t code = tu::LastKeyCode();
  if (code == tu::kVkEscape) tu::DestroyMainWindow();
  std::string shown = "(no name)";
  if (!name.empty()) shown = std::string(1, '"').append(tu::Cp1253ToUtf8(name)).append(1, '"');
  Echo(demo, "key " + shown + "  code " + tu::NumberText(code));
  if (code == tu::kVkF1) {
    tu::SetKeyboardLanguage(tu::KeyboardLanguage() == "greek" ? "english" : "greek");
    Echo(demo, "keyboard language: " + tu::KeyboardLanguage());
  } else if (code == 'C') {
    demo.cursor = (demo.cursor + 1) % kCursors.size();
    tu::SetCursorShape(kCursors[demo.cursor]);
    Echo(demo, std::string("cursor: ") + kCursors[demo.cursor]);
  } else if (code == 'S') {
    demo.shaped = !demo.shaped;
    SetShape(demo.shaped);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The folder named on the command line (a game folder, for its cursor files) is the one it runs in.
  if (argc > 1) {
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
      std::cerr << "velmora_platform_demo: cannot enter " << argv[1] << ": " << error.message() << '\n';
      return 2;
    }
  }
  tu::CreateMainWindow("Velmora platform demo", kWidth, kHeight, 0);
  Demo demo;
  DrawScene(demo);
  for (;;) {
    if (tu::NeedsRedraw()) DrawScene(demo);
    // Every read pumps one event when its own cell is empty, so a key that a button read pumps
    // is lost, as everywhere in the system; at typing speed the key read comes first.
    const std::string key = tu::ReadKey();
    if (tu::LastKeyCode() != 0) {
      OnKey(demo, key);
      continue;
    }
    bool idle = true;
    for (int32_t button = 1; button <= 3; ++button) {
      const int32_t event = tu::ReadButtonEvent(button);
      if (event == 0) continue;
      static constexpr std::array<const char*, 4> kButtons = {"", "left", "middle", "right"};
      const int32_t x = tu::MouseX();
      const int32_t y = tu::MouseY();
      Echo(demo, std::string(kButtons[static_cast<size_t>(button)]) + " button " + (event == 1 ? "down" : "up") +
                     " at (" + tu::NumberText(x) + ", " + tu::NumberText(y) + ")");
      if (event == 1) tu::FillBox(x - 3, y - 3, x + 4, y + 4, tu::MakeColour(255, 255, 0), tu::MakeColour(255, 255, 0));
      idle = false;
    }
    if (idle) tu::Pause(10);
  }
}
