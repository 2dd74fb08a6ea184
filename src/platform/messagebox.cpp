// Message boxes chosen by words and answered in words.

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

int32_t ButtonsStyle(const std::string& word) {
  const std::string w = UpperCase(word);
  if (w == "OK") return 0;
  if (w == "OK/CANCEL") return 1;
  if (w == "YES/NO") return 4;
  if (w == "YES/NO/CANCEL") return 3;
  if (w == "ABORT/RETRY/IGNORE") return 2;
  if (w == "RETRY/CANCEL") return 5;
  return 0;
}

int32_t IconStyle(const std::string& word) {
  const std::string w = UpperCase(word);
  if (w == "!") return 48;
  if (w == "?") return 32;
  if (w == "X") return 16;
  if (w == "I") return 64;
  return 0;
}

int32_t ModalityStyle(const std::string& word) {
  const std::string w = UpperCase(word);
  if (w == "SYSTEM") return 4096;
  if (w == "APPLICATION") return 8192;
  return 0;
}

const char* AnswerWord(int32_t button) {
  switch (button) {
    case 1: return "ok";
    case 2: return "cancel";
    case 3: return "abort";
    case 4: return "retry";
    case 5: return "ignore";
    case 6: return "yes";
    case 7: return "no";
    default: return "";
  }
}

}  // namespace

int32_t MessageBoxStyle(const std::string& buttons, const std::string& icon, const std::string& modality) {
  return ButtonsStyle(buttons) + IconStyle(icon) + ModalityStyle(modality);
}

std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality) {
  const int32_t answer =
      backend::MessageBox(Cp1253ToUtf8(caption), Cp1253ToUtf8(text), MessageBoxStyle(buttons, icon, modality));
  return AnswerWord(answer);
}

}  // namespace tavixunit
