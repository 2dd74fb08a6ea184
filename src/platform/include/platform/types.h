// tavixunit: the types and codes every library above the platform shares: the rectangle, the
// drawing context, the Win32 virtual-key codes and the message-box codes.
#pragma once

#include <array>
#include <cstdint>

namespace tavixunit {

// ---- Rectangle and drawing context ----------------------------------------------------------------
// A rectangle of window pixels: left and top are inclusive, right and bottom exclusive, so an
// empty rectangle has right <= left or bottom <= top. Clip boxes, region pieces and the window
// shape all use it.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The drawing context: the window's pixels (0x00RRGGBB) and the effective clip box (the window,
// narrowed by SetClipRect). Everything that draws writes here and then calls SurfaceChanged so
// the pixels reach the screen at the next present.
struct Canvas {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // in pixels
  Rect clip;
};

// ---- Virtual-key codes ------------------------------------------------------------------------------
// The window system's key numbers. Letters and digits are their capital ASCII codes ('A', '0').
constexpr int32_t kVirtualKeys = 256;  // codes are 1..255
constexpr int32_t kVkLeftButton = 1;
constexpr int32_t kVkRightButton = 2;
constexpr int32_t kVkMiddleButton = 4;
constexpr int32_t kVkBackspace = 8;
constexpr int32_t kVkTab = 9;
constexpr int32_t kVkClear = 12;
constexpr int32_t kVkEnter = 13;
constexpr int32_t kVkShift = 16;
constexpr int32_t kVkControl = 17;
constexpr int32_t kVkAlt = 18;
constexpr int32_t kVkPause = 19;
constexpr int32_t kVkCapsLock = 20;
constexpr int32_t kVkEscape = 27;
constexpr int32_t kVkSpace = 32;
constexpr int32_t kVkPageUp = 33;
constexpr int32_t kVkPageDown = 34;
constexpr int32_t kVkEnd = 35;
constexpr int32_t kVkHome = 36;
constexpr int32_t kVkLeft = 37;
constexpr int32_t kVkUp = 38;
constexpr int32_t kVkRight = 39;
constexpr int32_t kVkDown = 40;
constexpr int32_t kVkPrintScreen = 44;
constexpr int32_t kVkInsert = 45;
constexpr int32_t kVkDelete = 46;
constexpr int32_t kVk0 = '0';
constexpr int32_t kVk1 = '1';
constexpr int32_t kVk9 = '9';
constexpr int32_t kVkA = 'A';
constexpr int32_t kVkZ = 'Z';
constexpr int32_t kVkLeftWindows = 91;
constexpr int32_t kVkRightWindows = 92;
constexpr int32_t kVkMenu = 93;
constexpr int32_t kVkNumpad0 = 96;
constexpr int32_t kVkNumpad1 = 97;
constexpr int32_t kVkNumpad9 = 105;
constexpr int32_t kVkMultiply = 106;
constexpr int32_t kVkAdd = 107;
constexpr int32_t kVkSeparator = 108;
constexpr int32_t kVkSubtract = 109;
constexpr int32_t kVkDecimal = 110;
constexpr int32_t kVkDivide = 111;
constexpr int32_t kVkF1 = 112;
constexpr int32_t kVkF2 = 113;
constexpr int32_t kVkF5 = 116;
constexpr int32_t kVkF12 = 123;
constexpr int32_t kVkF13 = 124;
constexpr int32_t kVkF24 = 135;
constexpr int32_t kVkNumLock = 144;
constexpr int32_t kVkScrollLock = 145;
constexpr int32_t kVkSemicolon = 186;
constexpr int32_t kVkEquals = 187;
constexpr int32_t kVkComma = 188;
constexpr int32_t kVkMinus = 189;
constexpr int32_t kVkPeriod = 190;
constexpr int32_t kVkSlash = 191;
constexpr int32_t kVkGrave = 192;
constexpr int32_t kVkLeftBracket = 219;
constexpr int32_t kVkBackslash = 220;
constexpr int32_t kVkRightBracket = 221;
constexpr int32_t kVkApostrophe = 222;
constexpr int32_t kVkExtraBackslash = 226;  // the key between left Shift and Z on ISO keyboards
static_assert(kVkF12 - kVkF1 == 11 && kVkF24 - kVkF13 == 11 && kVkF13 == kVkF12 + 1);
static_assert(kVkNumpad9 - kVkNumpad0 == 9 && kVkZ - kVkA == 25 && kVk9 - kVk0 == 9);
static_assert(kVkExtraBackslash < kVirtualKeys);

// ---- Message-box codes ------------------------------------------------------------------------------
// A message-box style adds one button kind (bits 0-3), one icon (bits 4-7) and one modality.
constexpr int32_t kBoxButtonsMask = 0x0F;
constexpr int32_t kBoxOk = 0;
constexpr int32_t kBoxOkCancel = 1;
constexpr int32_t kBoxAbortRetryIgnore = 2;
constexpr int32_t kBoxYesNoCancel = 3;
constexpr int32_t kBoxYesNo = 4;
constexpr int32_t kBoxRetryCancel = 5;
constexpr int32_t kBoxButtonKinds = 6;

constexpr int32_t kBoxIconMask = 0xF0;
constexpr int32_t kBoxIconNone = 0;
constexpr int32_t kBoxIconStop = 16;
constexpr int32_t kBoxIconQuestion = 32;
constexpr int32_t kBoxIconExclamation = 48;
constexpr int32_t kBoxIconInformation = 64;
constexpr int32_t kBoxIconStep = 16;
constexpr int32_t kBoxIconKinds = 5;  // none and the four icons, kBoxIconStep apart

constexpr int32_t kBoxSystemModal = 4096;
constexpr int32_t kBoxTaskModal = 8192;

// The answer of a box: the button pressed, 0 when no box could be shown.
constexpr int32_t kAnswerNone = 0;
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerCancel = 2;
constexpr int32_t kAnswerAbort = 3;
constexpr int32_t kAnswerRetry = 4;
constexpr int32_t kAnswerIgnore = 5;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;
constexpr int32_t kAnswerKinds = 8;

// The words of the codes, as callers name them: button kinds by kBox* value, icons by
// kBoxIcon* / kBoxIconStep, answers by kAnswer* value.
constexpr std::array<const char*, kBoxButtonKinds> kBoxButtonWords = {
    "OK", "OK/CANCEL", "ABORT/RETRY/IGNORE", "YES/NO/CANCEL", "YES/NO", "RETRY/CANCEL"};
constexpr std::array<const char*, kBoxIconKinds> kBoxIconWords = {"", "X", "?", "!", "I"};
constexpr std::array<const char*, kAnswerKinds> kAnswerWords = {"",      "ok",     "cancel", "abort",
                                                                "retry", "ignore", "yes",    "no"};
static_assert(kBoxButtonWords.size() == kBoxRetryCancel + 1);
static_assert(kBoxIconWords.size() == kBoxIconInformation / kBoxIconStep + 1);
static_assert(kAnswerWords.size() == kAnswerNo + 1);

}  // namespace tavixunit
