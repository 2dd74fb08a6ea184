// Message boxes chosen by words and answered in words.

#include <array>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"

namespace tavixunit {
namespace {

// Turns button, icon and modality words into one style number, passes it to the backend with the
// UTF-8 caption and text, and turns the numeric answer back into a word. The backend also gets a
// callback that runs the box inside the window. The avoid rectangle is the only state kept between
// calls and is copied into each box, so it must be set before the box is shown.
struct State {
  Rect avoid;  // empty: boxes centred
};

State state;

// An unknown word is the table's first entry: an OK box, no icon.
template <size_t kCount>
int32_t WordIndex(const std::array<const char*, kCount>& words, const std::string& word) {
  for (size_t i = 0; i < kCount; ++i) {
    if (EqualsIgnoreCase(word, words[i])) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t ModalityStyle(const std::string& word) {
  if (EqualsIgnoreCase(word, "SYSTEM")) return kBoxSystemModal;
  if (EqualsIgnoreCase(word, "APPLICATION")) return kBoxTaskModal;
  return 0;
}

const char* AnswerWord(int32_t answer) {
  // Both bounds are tested before the cast, so an answer outside them gives an empty word instead
  // of a bad index.
  return answer > kAnswerNone && answer < kAnswerKinds ? kAnswerWords[static_cast<size_t>(answer)] : "";
}

// The named answer when one of the box's buttons gives it; otherwise the box's own Escape answer.
int32_t EscapeAnswer(int32_t style, const std::string& word) {
  const internal::MessageBoxLayout& layout = internal::MessageBoxButtons(style);
  // An empty word skips the search and takes the layout's own escape answer.
  for (int32_t i = 0; i < layout.count && !word.empty(); ++i) {
    const int32_t answer = layout.buttons[static_cast<size_t>(i)].answer;
    if (EqualsIgnoreCase(word, AnswerWord(answer))) return answer;
  }
  return layout.escape_answer;
}

}  // namespace

int32_t MessageBoxStyle(const std::string& buttons, const std::string& icon, const std::string& modality) {
  // The parts add up in one number: button index 1 with icon index 2 gives 1 + 2 * kBoxIconStep,
  // plus the modality value.
  return WordIndex(kBoxButtonWords, buttons) + WordIndex(kBoxIconWords, icon) * kBoxIconStep + ModalityStyle(modality);
}

std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality) {
  return ShowMessageBox(caption, text, buttons, icon, modality, "");
}

std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality, const std::string& escape) {
  const int32_t style = MessageBoxStyle(buttons, icon, modality);
  const internal::WindowBox box{caption, text, style, EscapeAnswer(style, escape), state.avoid};
  // The callback holds box by reference, so it may run only during this call.
  const int32_t answer = backend::MessageBox(TextToUtf8(caption), TextToUtf8(text), style, box.escape_answer,
                                             [&box] { return internal::RunWindowBox(box); });
  return AnswerWord(answer);
}

void SetMessageBoxAvoid(const Rect& rect) { state.avoid = rect; }

void ResetMessageBoxes() { state = State{}; }

}  // namespace tavixunit
