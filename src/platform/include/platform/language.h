// tavixunit: the language texts are shown in. A program's texts and the libraries' own are
// looked up by gettext in catalogues FOLDER/LANG/LC_MESSAGES/DOMAIN.mo, one domain each; every
// catalogue is read whole and checked before gettext may use it, so a missing or damaged one
// leaves its texts in English and says nothing. Translations come back in the language's code
// page (the text code page of services.h), which choosing the language sets. Nothing is
// translated until the program chooses (SetLanguage(DesktopLanguage()) for the desktop's):
// a language of code page 1252 changes how every text is read, the program's own included.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace tavixunit {

constexpr char kLibraryDomain[] = "tavixgui";  // the texts of tavixunit, QIM and TavixGUI

struct LanguageInfo {
  const char* code;         // "el"; the catalogue's folder name
  const char* native_name;  // UTF-8, as its speakers write it: "Ελληνικά"
  const char* english_name;
  int32_t code_page;  // 1253 or 1252
  bool offered;       // listed for players; the pseudo language is for tests only
};

// ---- Languages -----------------------------------------------------------------------------------
std::span<const LanguageInfo> Languages();                  // English first
const LanguageInfo* FindLanguage(const std::string& code);  // "de", "de_DE.UTF-8" or "de-AT"; nullptr: not ours
// The desktop's choice: the first of LANGUAGE's list we have (unless the locale is C or POSIX),
// else LC_ALL, LC_MESSAGES or LANG, the first one set; "en" when it is not one of ours.
std::string DesktopLanguage();
// The language's name for the player: its own name when the current code page holds it, else its
// English name translated.
std::string LanguageName(const LanguageInfo& language);

// ---- Choosing ------------------------------------------------------------------------------------
// Where a domain's catalogues are: FOLDER/LANG/LC_MESSAGES/DOMAIN.mo. The library domain starts
// at the folder the libraries were installed with; a program may point it elsewhere.
void BindTextDomain(const std::string& domain, const std::string& folder);
// Chooses the language for every bound domain at once, with its code page. An unknown code
// chooses English and gives false. A domain whose catalogue is missing or damaged stays English.
bool SetLanguage(const std::string& code);
const std::string& CurrentLanguage();  // "en" at start
// The language's catalogue for the domain is there and sound (English: always false).
bool CatalogueInUse(const std::string& domain);
// Checks a catalogue file whole: its tables and every text inside it, bounded. "" when it is
// sound, else the reason.
std::string CheckCatalogue(const std::string& path);

// ---- Texts ---------------------------------------------------------------------------------------
const char* Translate(const char* domain, const char* text);  // the text itself when there is none
const char* LibraryText(const char* text);                    // Translate(kLibraryDomain, text)
// A text in a table, marked for the catalogues and translated where it is shown.
constexpr const char* TextNoop(const char* text) { return text; }
// "{0} of {1}" with the values in place; a number without its value, or any other brace, stays.
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> values);

void ResetLanguage();  // English, code page 1253, and the library domain's own folder again

}  // namespace tavixunit
