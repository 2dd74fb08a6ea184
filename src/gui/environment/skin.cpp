// The skin's colours and metric.
#include "gui/environment/skin.h"

#include <array>

#include "platform/draw.h"

namespace tavixgui {

namespace {

using tavixunit::MakeColour;

constexpr int32_t kDefaultTextboxSize = 2;

// Slots 17 and 18 have no default: they keep what they had, black at program start.
constexpr std::array<uint32_t, kSkinColours> kColourDefaults = {
    MakeColour(208, 219, 241), MakeColour(208, 219, 241), MakeColour(116, 127, 155), MakeColour(255, 255, 255),
    MakeColour(0, 0, 255),     MakeColour(44, 0, 255),    MakeColour(0, 0, 0),       MakeColour(255, 255, 255),
    MakeColour(255, 0, 0),     MakeColour(0, 0, 0),       MakeColour(192, 192, 192), MakeColour(0, 0, 0),
    MakeColour(255, 230, 23),  MakeColour(255, 0, 0),     MakeColour(255, 0, 0),     MakeColour(0, 0, 0),
    MakeColour(0, 0, 0),       MakeColour(0, 0, 0),       MakeColour(255, 255, 0)};

struct State {
  std::array<uint32_t, kSkinColours> colours = kColourDefaults;
  int32_t textbox_size = kDefaultTextboxSize;
};

State state;

bool IsSlot(int32_t slot) { return slot >= 1 && slot <= kSkinColours; }

}  // namespace

uint32_t SkinColour(int32_t slot) { return IsSlot(slot) ? state.colours[static_cast<size_t>(slot - 1)] : 0; }

void SetSkinColour(int32_t slot, uint32_t colour) {
  if (IsSlot(slot)) state.colours[static_cast<size_t>(slot - 1)] = colour;
}

int32_t TextboxSize() { return state.textbox_size; }

void ResetSkin() { state = State{}; }

}  // namespace tavixgui
