// The widget gallery: one screen with every object type in each of its states, laid out in
// columns under captions. Only the libraries' public operations are used.
#include "gallery_screen.h"

#include <string>

#include "gui/environment/controls.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/objects.h"
#include "picture/draw.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace gallery {

namespace {

using tavixgui::CreateObject;

constexpr int32_t kEchoY = 724;  // the bottom line, where the gallery echoes what it read

// A caption over a group of examples.
void Heading(const std::string& text, int32_t x, int32_t y) { CreateObject("", "LABEL", text, "", "", "", x, y, 0, 0); }

// An object whose VALUE shows a state other than rest.
void InState(const std::string& name, const std::string& state) {
  tavixgui::SetObjectProperty(name, "VALUE", state, 0);
}

void Buttons(int32_t x, int32_t y) {
  Heading("BUTTONC in states 1 to 4", x, y);
  const char* states[] = {"1", "2", "3", "4"};
  const char* captions[] = {"Rest", "Hover", "Pressed", "Activated"};
  for (int32_t i = 0; i < 4; ++i) {
    const std::string name = std::string("buttonc").append(states[i]);
    CreateObject(name, "BUTTONC", captions[i], "main_window", "", "SELECT", x + i * 95, y + 22, 0, 0);
    InState(name, states[i]);
  }
  Heading("CHECKBOX in states 1 to 3", x, y + 60);
  for (int32_t i = 0; i < 3; ++i) {
    const std::string name = std::string("check").append(states[i]);
    CreateObject(name, "CHECKBOX", states[i], "main_window", "", "", x + i * 40, y + 82, 0, 0);
  }
  Heading("BUTTONCLP in states 1, 2, 4", x + 200, y + 60);
  const char* clip_states[] = {"1", "2", "4"};
  for (int32_t i = 0; i < 3; ++i) {
    const std::string name = std::string("clip").append(clip_states[i]);
    CreateObject(name, "BUTTONCLP", "Go(gr)", "main_window", "", "", x + 200 + i * 90, y + 82, x + 280 + i * 90,
                 y + 118);
    InState(name, clip_states[i]);
  }
}

void Texts(int32_t x, int32_t y) {
  Heading("LABEL and COMMENT", x, y);
  CreateObject("label", "LABEL", "A label", "main_window", "", "", x, y + 22, 0, 0);
  CreateObject("comment", "COMMENT", "A comment in the caption colour", "main_window", "", "", x + 80, y + 22, 0, 0);
  Heading("TEXTBOX, a longer text, TEXTBOX-PASSWORD", x, y + 50);
  CreateObject("text", "TEXTBOX", "Typed text", "main_window", "", "TYPE", x, y + 72, x + 180, 0);
  CreateObject("long", "TEXTBOX", "A text much wider than its box is cut", "main_window", "", "TYPE", x + 190, y + 72,
               x + 330, 0);
  CreateObject("password", "TEXTBOX-PASSWORD", "secret", "main_window", "", "TYPE", x, y + 104, x + 180, 0);
}

void Bars(int32_t x, int32_t y) {
  Heading("PROGRESSBAR at 0, 40, 150 and abc", x, y);
  const char* values[] = {"0", "40", "150", "abc"};
  for (int32_t i = 0; i < 4; ++i) {
    const std::string name = std::string("bar").append(values[i]);
    CreateObject(name, "PROGRESSBAR", values[i], "main_window", "", "", x, y + 22 + i * 30, x + 200, 0);
  }
}

void Lists(int32_t x, int32_t y) {
  Heading("DROPDOWN on line 2, and past its list", x, y);
  CreateObject("colours", "DROPDOWN", "red,green,blue", "main_window", "", "", x, y + 22, x + 160, 0);
  InState("colours", "2");
  CreateObject("broken", "DROPDOWN", "red,green,blue", "main_window", "", "", x + 180, y + 22, x + 340, 0);
  InState("broken", "9");
  CreateObject("frame", "BORDER", "BORDER with a caption", "main_window", "", "", x, y + 70, x + 340, y + 140);
  CreateObject("flag", "ICON", "English(uk)", "main_window", "", "", x + 20, y + 85, 0, 0);
  CreateObject("hidden", "LAYER", "1", "main_window", "", "SELECT", x + 120, y + 85, x + 320, y + 125);
  CreateObject("", "COMMENT", "(an invisible LAYER lies here)", "main_window", "", "", x + 120, y + 95, 0, 0);
}

// BUTTON, BUTTONQIM and CHECKBOXL are drawn by the GUI step or from the program's own pictures:
// shown here through the same drawings.
void PictureButtons(int32_t x, int32_t y) {
  Heading("BUTTON 1 to 3 (GUI step)", x, y);
  const char* states[] = {"1", "2", "3"};
  for (int32_t i = 0; i < 3; ++i) {
    CreateObject(std::string("button").append(states[i]), "BUTTON", "1", "main_window", "", "", x + i * 40, y + 22, 0,
                 0);
  }
  Heading("BUTTONQIM at rest and hovered", x + 220, y);
  // A picture button's two pictures are the program's own: here copies of the language flags.
  qim::CopyPicture("uk", "flag0", 1200, 1300);
  qim::CopyPicture("gr", "flag1", 1300, 1300);
  CreateObject("pictures", "BUTTONQIM", "flag", "main_window", "", "", x + 220, y + 22, 0, 0);
  CreateObject("pictures2", "BUTTONQIM", "flag", "main_window", "", "", x + 280, y + 22, 0, 0);
  InState("pictures2", "2");
}

}  // namespace

std::string StartGallery(const std::string& skin) {
  tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
  tavixunit::SetBackgroundMode("TRANSPARENT");
  return tavixgui::StartGui(skin);
}

void BuildGalleryScreen(const std::string& skin) {
  tavixgui::ResetObjects(0);
  CreateObject("main_window", "WINDOW", std::string(kTitle).append(" - ").append(skin), "", "", "", 0, 0, kWidth - 1,
               kHeight - 1);
  Buttons(30, 50);
  Texts(30, 200);
  Bars(520, 200);
  Lists(30, 360);
  PictureButtons(520, 360);
  Heading("Tab moves the focus, Space or Enter activates it; drag the title bar; Escape closes", 30, 700);
  // The title bar drags the window (the window controls at its right end stay clickable).
  CreateObject("movehandle", "MAINWINDOWMOVE", "1", "main_window", "", "PICK", 0, 0, kWidth - 120, 24);
  tavixgui::RedrawAll();
  const char* states[] = {"1", "2", "3"};
  for (int32_t i = 0; i < 3; ++i) tavixgui::DrawSkinButton("small", states[i], 520 + i * 40, 382);
  tavixgui::FocusNext();  // the first button shows the focus frame
}

void Echo(const std::string& name, const std::string& value) {
  const uint32_t background = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
  tavixunit::FillBox(30, kEchoY, kWidth - 30, kEchoY + 20, background, background);
  tavixgui::DrawCaptionText("Read: " + name + " = \"" + value + "\"", 30, kEchoY);
}

bool IsButton(const std::string& name) {
  const std::string type = tavixunit::UpperCase(tavixgui::GetObjectProperty(name, "TYPE"));
  return type == "BUTTONC" || type == "BUTTONCLP";
}

}  // namespace gallery
