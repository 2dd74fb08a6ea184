// TEMPORARY stand-in for the text box editor, which another branch is writing: it types the keys
// read into the text until Enter, Tab or Escape, so the GUI step can be built and tried. Deleted
// when the editor is merged.
#include "gui/environment/environment.h"
#include "gui/objects/text_edit.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

KeyboardField KeyboardFieldMode() { return AdvancedTextEditor() ? KeyboardField::kAdvanced : KeyboardField::kBasic; }
void SetKeyboardFieldMode(KeyboardField mode) { SetAdvancedTextEditor(mode == KeyboardField::kAdvanced); }

std::string EditTextBox(const std::string& text, int32_t /*width*/, bool /*password*/) {
  std::string edited = text;
  for (;;) {
    const std::string key = tavixunit::WaitKey();
    const std::string upper = tavixunit::UpperCase(key);
    if (upper == "ESCAPE") return text;
    if (upper == "ENTER" || upper == "TAB") return edited;
    if (upper == "BACKSPACE") {
      if (!edited.empty()) edited.pop_back();
    } else if (key.size() == 1) {
      edited += key;
    }
  }
}

}  // namespace tavixgui
