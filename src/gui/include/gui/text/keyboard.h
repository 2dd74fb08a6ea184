// TavixGUI's Greek and English keyboard helpers: the language switch, Greek-aware upper case,
// the shift table, the tonos accent, and a few Greek word operations. Text is code page 1253
// bytes; a single character is one byte of it.
//
// The keyboard language itself is the platform's (`KeyboardLanguage`, `SetKeyboardLanguage`),
// since key names are translated there. The flag picture that shows it is drawn by the
// environment library, which sits above this one: it hands its drawing operation in with
// `SetLanguageIndicator` once the skin is loaded.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Settings ------------------------------------------------------------------------------------
constexpr int32_t kDefaultKeyPollSleep = 2;  // milliseconds between key polls

int32_t KeyPollSleep();            // pause after each key poll, in ms (the GUI's setting 1)
void SetKeyPollSleep(int32_t ms);  // negative values count as 0
using LanguageIndicator = void (*)(const std::string& language);
void SetLanguageIndicator(LanguageIndicator show);  // drawn after every switch; nullptr: none

// ---- Language and keys ---------------------------------------------------------------------------
void SwitchKeyboardLanguage();  // GREEK -> english, anything else (empty at start) -> greek; then shows the flag
// Reads keys, pausing KeyPollSleep after each, until one differs from name (exact comparison);
// that last one is dropped too, so a held key acts once. Always reads at least once; an empty
// name reads exactly once.
void SwallowRepeats(const std::string& name);

// ---- Letters -------------------------------------------------------------------------------------
std::string GreekUpper(const std::string& text);  // Greek and ASCII small letters to capitals, tonos kept
std::string ShiftChar(const std::string& key);    // one character: its shifted form, upper-cased; longer: GreekUpper
std::string AddTonos(const std::string& key);     // the accent on the first character when it is a vowel
std::string StripTonos(const std::string& text);  // accented capitals to plain ones (Ά to the Latin A)
std::string CapitaliseFirst(const std::string& text);  // the first character through GreekUpper
// A σ that ends the text or a word becomes ς. Texts shorter than two characters come back
// unchanged.
std::string FinalSigma(const std::string& text);

// ---- Sound comparison ------------------------------------------------------------------------------
bool SameLetterIgnoringCase(char a, char b);  // equal, or equal after GreekUpper
std::string PhoneticGreek(const std::string& text);  // capitals: ΑΙ->Ε, ΕΙ ΟΙ->Ι, ΚΣ->Ξ, ΓΓ->ΓΚ, Η Υ->Ι, Ω->Ο
std::string GreekToLatin(const std::string& text);  // capitals to Latin letters (Θ->8, Ξ->KS, Ψ->PS, Ω->W)
// Same length, and equal after GreekUpper, StripTonos, PhoneticGreek and GreekToLatin.
bool SoundsSame(const std::string& a, const std::string& b);

// ---- Module --------------------------------------------------------------------------------------
void ResetKeyboardHelpers();  // default poll sleep, no indicator (the language is the platform's)

}  // namespace tavixgui
