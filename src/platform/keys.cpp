// Key names of virtual-key codes, the Caps Lock rule and the Greek letters of the Latin keys.

#include <array>

#include "platform/backend.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

struct KeyNameEntry {
  int32_t first;  // a run of codes whose names are consecutive characters starting at `name`
  int32_t last;
  const char* name;
};

// Single codes have first == last. Runs (digits, letters, number pad) name each code by one
// character counted on from the run's first name.
constexpr std::array<KeyNameEntry, 47> kKeyNames = {{
    {1, 1, "LEFT MOUSE"},    {2, 2, "RIGHT MOUSE"}, {4, 4, "MIDDLE MOUSE"},  {8, 8, "BACKSPACE"},
    {9, 9, "TAB"},           {13, 13, "ENTER"},     {16, 16, "SHIFT"},       {17, 17, "CONTROL"},
    {18, 18, "ALT"},         {19, 19, "PAUSE"},     {27, 27, "ESCAPE"},      {32, 32, " "},
    {33, 33, "PAGE UP"},     {34, 34, "PAGE DOWN"}, {35, 35, "END"},         {36, 36, "HOME"},
    {37, 37, "LEFT ARROW"},  {38, 38, "UP ARROW"},  {39, 39, "RIGHT ARROW"}, {40, 40, "DOWN ARROW"},
    {44, 44, "PRINTSCREEN"}, {45, 45, "INSERT"},    {46, 46, "DELETE"},      {48, 57, "0"},
    {65, 90, "A"},           {91, 91, "WINDOWS"},   {93, 93, "MENU"},        {96, 105, "0"},
    {106, 106, "*"},         {107, 107, "+"},       {108, 108, "\\"},        {109, 109, "-"},
    {110, 110, "."},         {111, 111, "/"},       {144, 144, "NUM LOCK"},  {145, 145, "SCROLL LOCK"},
    {186, 186, ";"},         {187, 187, "="},       {188, 188, ","},         {189, 189, "-"},
    {190, 190, "."},         {191, 191, "/"},       {192, 192, "`"},         {219, 219, "["},
    {220, 220, "\\"},        {221, 221, "]"},       {222, 222, "'"},
}};

// The function keys are named with a number, not a character run.
constexpr int32_t kF1 = 112;
constexpr int32_t kF12 = 123;

// Code page 1253 bytes of the Greek letters on the Latin keys A..Z, capital and small.
constexpr std::array<uint8_t, 26> kGreekCapitals = {193, 194, 216, 196, 197, 214, 195, 199, 201, 206, 202, 203, 204,
                                                    205, 207, 208, 58,  209, 211, 212, 200, 217, 211, 215, 213, 198};
constexpr std::array<uint8_t, 26> kGreekSmall = {225, 226, 248, 228, 229, 246, 227, 231, 233, 238, 234, 235, 236,
                                                 237, 239, 240, 59,  241, 243, 244, 232, 249, 242, 247, 245, 230};

std::string TableName(int32_t vk) {
  if (vk >= kF1 && vk <= kF12) return std::string(1, 'F').append(std::to_string(vk - kF1 + 1));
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
