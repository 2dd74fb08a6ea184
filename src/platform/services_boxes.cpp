// The buttons of each message-box kind, in the order the window system's own box shows them,
// with the answers of the Return and Escape keys. Both backends take them from here, so a box
// answered by a person and one answered by a test script agree.

#include <array>

#include "platform/internal.h"

namespace tavixunit::internal {
namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kAbort = 3;
constexpr int32_t kRetry = 4;
constexpr int32_t kIgnore = 5;
constexpr int32_t kYes = 6;
constexpr int32_t kNo = 7;

// Indexed by the buttons field of the style (its low four bits).
constexpr int32_t kKinds = 6;
constexpr std::array<MessageBoxLayout, kKinds> kLayouts = {{
    {{{{"OK", kOk}}}, 1, kOk},                                                  // OK
    {{{{"OK", kOk}, {"Cancel", kCancel}}}, 2, kCancel},                         // OK/CANCEL
    {{{{"Abort", kAbort}, {"Retry", kRetry}, {"Ignore", kIgnore}}}, 3, 0},      // ABORT/RETRY/IGNORE
    {{{{"Yes", kYes}, {"No", kNo}, {"Cancel", kCancel}}}, 3, kCancel},          // YES/NO/CANCEL
    {{{{"Yes", kYes}, {"No", kNo}}}, 2, kNo},                                   // YES/NO
    {{{{"Retry", kRetry}, {"Cancel", kCancel}}}, 2, kCancel},                   // RETRY/CANCEL
}};

}  // namespace

// The Abort/Retry/Ignore box has no Escape answer: the window system's box cannot be
// dismissed that way either, so the key does nothing there.
const MessageBoxLayout& MessageBoxButtons(int32_t style) {
  const int32_t kind = style & 0xF;
  return kLayouts[static_cast<size_t>(kind < kKinds ? kind : 0)];
}

}  // namespace tavixunit::internal
