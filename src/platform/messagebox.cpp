// Message boxes chosen by words and answered in words.

#include <array>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"

namespace tavixunit {
namespace {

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
  return answer > kAnswerNone && answer < kAnswerKinds ? kAnswerWords[static_cast<size_t>(answer)] : "";
}

}  // namespace

int32_t MessageBoxStyle(const std::string& buttons, const std::string& icon, const std::string& modality) {
  return WordIndex(kBoxButtonWords, buttons) + WordIndex(kBoxIconWords, icon) * kBoxIconStep + ModalityStyle(modality);
}

std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality) {
  const int32_t answer =
      backend::MessageBox(Cp1253ToUtf8(caption), Cp1253ToUtf8(text), MessageBoxStyle(buttons, icon, modality));
  return AnswerWord(answer);
}

}  // namespace tavixunit
