// The game's texts in the player's language. Every text the game shows is written in English in
// the sources and passed through Tr where it is shown; a text in a table is marked with
// tavixunit::TextNoop and passed through Tr when drawn. Translations come back in the text code
// page; a text built from parts is one pattern with {0}, {1} ... (tavixunit::FillIn), so that a
// language can put the parts in its own order. The Hall of Fame's screens use it too.
#pragma once

#include <string>

#include "platform/language.h"

namespace velmora {

constexpr char kGameDomain[] = "velmora";

inline const char* Tr(const char* text) { return tavixunit::Translate(kGameDomain, text); }
inline std::string Tr(const std::string& text) { return tavixunit::Translate(kGameDomain, text.c_str()); }

// Chooses the language for the game's texts and the libraries' own, both looked up in the
// folder's locale/ (the game folder's, a link in the player's folder): the choice when it is one
// of ours ("de"), else the desktop's. Gives the language chosen.
std::string ChooseLanguage(const std::string& choice, const std::string& game_folder);

}  // namespace velmora
