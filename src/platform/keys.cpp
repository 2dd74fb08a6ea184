// Key names of virtual-key codes, the Caps Lock rule and the Greek letters of the Latin keys.

#include <array>

#include "platform/backend.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

struct KeyNameEntry {
  int32_t first;  // a run of codes whose names are consecutive characters starting at `name`
  int32_t last;
  const char* name;
};

// Single codes have first == last. Runs (digits, letters, number pad) name each code by one
// character counted on from the run's first name. The size comes from the list itself, so no
// entry can be left without a name.
constexpr auto kKeyNames = std::to_array<KeyNameEntry>({
    {kVkLeftButton, kVkLeftButton, "LEFT MOUSE"},
    {kVkRightButton, kVkRightButton, "RIGHT MOUSE"},
    {kVkMiddleButton, kVkMiddleButton, "MIDDLE MOUSE"},
    {kVkBackspace, kVkBackspace, "BACKSPACE"},
    {kVkTab, kVkTab, "TAB"},
    {kVkEnter, kVkEnter, "ENTER"},
    {kVkShift, kVkShift, "SHIFT"},
    {kVkControl, kVkControl, "CONTROL"},
    {kVkAlt, kVkAlt, "ALT"},
    {kVkPause, kVkPause, "PAUSE"},
    {kVkEscape, kVkEscape, "ESCAPE"},
    {kVkSpace, kVkSpace, " "},
    {kVkPageUp, kVkPageUp, "PAGE UP"},
    {kVkPageDown, kVkPageDown, "PAGE DOWN"},
    {kVkEnd, kVkEnd, "END"},
    {kVkHome, kVkHome, "HOME"},
    {kVkLeft, kVkLeft, "LEFT ARROW"},
    {kVkUp, kVkUp, "UP ARROW"},
    {kVkRight, kVkRight, "RIGHT ARROW"},
    {kVkDown, kVkDown, "DOWN ARROW"},
    {kVkPrintScreen, kVkPrintScreen, "PRINTSCREEN"},
    {kVkInsert, kVkInsert, "INSERT"},
    {kVkDelete, kVkDelete, "DELETE"},
    {kVk0, kVk9, "0"},
    {kVkA, kVkZ, "A"},
    {kVkLeftWindows, kVkLeftWindows, "WINDOWS"},
    {kVkMenu, kVkMenu, "MENU"},
    {kVkNumpad0, kVkNumpad9, "0"},
    {kVkMultiply, kVkMultiply, "*"},
    {kVkAdd, kVkAdd, "+"},
    {kVkSeparator, kVkSeparator, "\\"},
    {kVkSubtract, kVkSubtract, "-"},
    {kVkDecimal, kVkDecimal, "."},
    {kVkDivide, kVkDivide, "/"},
    {kVkNumLock, kVkNumLock, "NUM LOCK"},
    {kVkScrollLock, kVkScrollLock, "SCROLL LOCK"},
    {kVkSemicolon, kVkSemicolon, ";"},
    {kVkEquals, kVkEquals, "="},
    {kVkComma, kVkComma, ","},
    {kVkMinus, kVkMinus, "-"},
    {kVkPeriod, kVkPeriod, "."},
    {kVkSlash, kVkSlash, "/"},
    {kVkGrave, kVkGrave, "`"},
    {kVkLeftBracket, kVkLeftBracket, "["},
    {kVkBackslash, kVkBackslash, "\\"},
    {kVkRightBracket, kVkRightBracket, "]"},
    {kVkApostrophe, kVkApostrophe, "'"},
});

// Every entry has a name, runs name one character per code, and the codes rise without overlap.
constexpr bool KeyNamesWellFormed() {
  int32_t previous = 0;
  for (const KeyNameEntry& entry : kKeyNames) {
    if (entry.name == nullptr || entry.name[0] == '\0') return false;
    if (entry.first > entry.last || entry.first <= previous || entry.last >= kVirtualKeys) return false;
    previous = entry.last;
  }
  return true;
}
static_assert(kKeyNames.size() == 47 && KeyNamesWellFormed());

// Code page 1253 bytes of the Greek letters on the Latin keys A..Z, capital and small.
constexpr std::array<uint8_t, 26> kGreekCapitals = {193, 194, 216, 196, 197, 214, 195, 199, 201, 206, 202, 203, 204,
                                                    205, 207, 208, 58,  209, 211, 212, 200, 217, 211, 215, 213, 198};
constexpr std::array<uint8_t, 26> kGreekSmall = {225, 226, 248, 228, 229, 246, 227, 231, 233, 238, 234, 235, 236,
                                                 237, 239, 240, 59,  241, 243, 244, 232, 249, 242, 247, 245, 230};

std::string TableName(int32_t vk) {
  // The function keys are named with a number, not a character run.
  if (vk >= kVkF1 && vk <= kVkF12) return std::string(1, 'F').append(NumberText(vk - kVkF1 + 1));
  for (const KeyNameEntry& entry : kKeyNames) {
    if (vk < entry.first || vk > entry.last) continue;
    if (entry.first == entry.last) return entry.name;
    return std::string(1, static_cast<char>(entry.name[0] + (vk - entry.first)));
  }
  return "";
}

// The Greek letter for a one-character name in the range 'A'..'z'; the six characters between
// the capitals and the small letters stay as they are.
std::string GreekLetter(const std::string& name) {
  if (name.size() != 1) return name;
  const char c = name[0];
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(kGreekCapitals[static_cast<size_t>(c - 'A')]));
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(kGreekSmall[static_cast<size_t>(c - 'a')]));
  return name;
}

}  // namespace

std::string KeyName(int32_t vk) {
  std::string name = TableName(vk);
  // Only Caps Lock toggled on and not held gives capitals; holding it down gives small letters.
  const bool capitals = backend::CapsLockOn() && !backend::CapsLockHeld();
  name = capitals ? UpperCase(name) : LowerCase(name);
  if (UpperCase(KeyboardLanguage()) == "GREEK") name = GreekLetter(name);
  return name;
}

}  // namespace tavixunit
