// The buttons of each message-box kind, in the order the window system's own box shows them,
// with the answers of the Return and Escape keys. Both backends take them from here, so a box
// answered by a person and one answered by a test script agree.

#include <array>

#include "platform/internal.h"

namespace tavixunit::internal {
namespace {

// Indexed by the buttons field of the style (its low four bits), in the order of kBox*.
constexpr std::array<MessageBoxLayout, kBoxButtonKinds> kLayouts = {{
    {{{{"OK", kAnswerOk}}}, 1, kAnswerOk},                                                      // kBoxOk
    {{{{"OK", kAnswerOk}, {"Cancel", kAnswerCancel}}}, 2, kAnswerCancel},                       // kBoxOkCancel
    {{{{"Abort", kAnswerAbort}, {"Retry", kAnswerRetry}, {"Ignore", kAnswerIgnore}}}, 3, 0},    // kBoxAbortRetryIgnore
    {{{{"Yes", kAnswerYes}, {"No", kAnswerNo}, {"Cancel", kAnswerCancel}}}, 3, kAnswerCancel},  // kBoxYesNoCancel
    {{{{"Yes", kAnswerYes}, {"No", kAnswerNo}}}, 2, kAnswerNo},                                 // kBoxYesNo
    {{{{"Retry", kAnswerRetry}, {"Cancel", kAnswerCancel}}}, 2, kAnswerCancel},                 // kBoxRetryCancel
}};
static_assert(kLayouts[kBoxYesNo].escape_answer == kAnswerNo && kLayouts[kBoxRetryCancel].count == 2);

}  // namespace

// The Abort/Retry/Ignore box has no Escape answer: the window system's box cannot be
// dismissed that way either, so the key does nothing there.
const MessageBoxLayout& MessageBoxButtons(int32_t style) {
  const int32_t kind = style & kBoxButtonsMask;
  return kLayouts[static_cast<size_t>(kind < kBoxButtonKinds ? kind : kBoxOk)];
}

}  // namespace tavixunit::internal
