// The buttons of each message-box kind, in the order the window system's own box shows them,
// with the answers of the Return and Escape keys. Both backends take them from here, so a box
// answered by a person and one answered by a test script agree.

#include <array>

#include "platform/internal.h"
#include "platform/language.h"

namespace tavixunit::internal {
namespace {

// The buttons' words, English here and translated where a box shows them; the answers stay the
// Win32 numbers, so a program's answer does not depend on the language.
// TRANSLATORS: a message box's button; as short as the English where the language allows.
constexpr const char* kOk = TextNoop("OK");
// TRANSLATORS: a message box's button.
constexpr const char* kCancel = TextNoop("Cancel");
// TRANSLATORS: a message box's button: give up what failed.
constexpr const char* kAbort = TextNoop("Abort");
// TRANSLATORS: a message box's button: try what failed again.
constexpr const char* kRetry = TextNoop("Retry");
// TRANSLATORS: a message box's button: go on past what failed.
constexpr const char* kIgnore = TextNoop("Ignore");
// TRANSLATORS: a message box's button, answering its question.
constexpr const char* kYes = TextNoop("Yes");
// TRANSLATORS: a message box's button, answering its question.
constexpr const char* kNo = TextNoop("No");

// Indexed by the buttons field of the style (its low four bits), in the order of kBox*.
constexpr std::array<MessageBoxLayout, kBoxButtonKinds> kLayouts = {{
    {{{{kOk, kAnswerOk}}}, 1, kAnswerOk},                                                    // kBoxOk
    {{{{kOk, kAnswerOk}, {kCancel, kAnswerCancel}}}, 2, kAnswerCancel},                      // kBoxOkCancel
    {{{{kAbort, kAnswerAbort}, {kRetry, kAnswerRetry}, {kIgnore, kAnswerIgnore}}}, 3, 0},    // kBoxAbortRetryIgnore
    {{{{kYes, kAnswerYes}, {kNo, kAnswerNo}, {kCancel, kAnswerCancel}}}, 3, kAnswerCancel},  // kBoxYesNoCancel
    {{{{kYes, kAnswerYes}, {kNo, kAnswerNo}}}, 2, kAnswerNo},                                // kBoxYesNo
    {{{{kRetry, kAnswerRetry}, {kCancel, kAnswerCancel}}}, 2, kAnswerCancel},                // kBoxRetryCancel
}};
static_assert(kLayouts[kBoxYesNo].escape_answer == kAnswerNo && kLayouts[kBoxRetryCancel].count == 2);

}  // namespace

// The Abort/Retry/Ignore box has no Escape answer: the window system's box cannot be
// dismissed that way either, so the key does nothing there.
const MessageBoxLayout& MessageBoxButtons(int32_t style) {
  const int32_t kind = style & kBoxButtonsMask;
  return kLayouts[static_cast<size_t>(kind < kBoxButtonKinds ? kind : kBoxOk)];
}

const char* ButtonWord(const MessageBoxButton& button) { return LibraryText(button.label); }

}  // namespace tavixunit::internal
