// Text box editing: the editor a click on a text box runs (temporary declarations until the
// text box editor lands; see text_edit_standin.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

enum class KeyboardField { kAdvanced, kBasic };
KeyboardField KeyboardFieldMode();
void SetKeyboardFieldMode(KeyboardField mode);
std::string EditTextBox(const std::string& text, int32_t width, bool password);

}  // namespace tavixgui
