// The generator's words in the game's languages. The texts it draws on its pictures are written in
// English, marked for the game's catalogues (domain "velmora", po/velmora) and looked up when
// drawn in the catalogues the build made, with glibc's gettext, in UTF-8 whatever code page the
// game itself shows text in.
#pragma once

#include <array>
#include <string>

namespace gamedata {

inline constexpr char kGameDomain[] = "velmora";
// The languages a picture with words is drawn in besides English, when their catalogue is there:
// the game's own list (platform/language.h) without the pseudo language of the tests.
inline constexpr std::array<const char*, 4> kTranslatedLanguages = {"el", "de", "fr", "es"};

// ---- Choosing ------------------------------------------------------------------------------------
// The game domain's catalogue of a language: FOLDER/LANG/LC_MESSAGES/velmora.mo.
std::string CataloguePath(const std::string& locale_folder, const std::string& language);
// Texts from here on come from the language's catalogue under the folder; "en" gives them as
// written. A catalogue that is missing or lacks a text leaves that text in English.
void UseLanguage(const std::string& language, const std::string& locale_folder);
const std::string& CurrentLanguage();  // "en" at start

// ---- Texts ---------------------------------------------------------------------------------------
const char* Tr(const char* text);  // the text in the current language, UTF-8
// A text in a table, marked for the catalogues and passed through Tr where it is drawn.
constexpr const char* TextNoop(const char* text) { return text; }

}  // namespace gamedata
