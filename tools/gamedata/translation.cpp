// gettext reads the LANGUAGE variable only under a messages locale other than C; C.UTF-8 is
// always there and changes nothing else the generator does (only LC_MESSAGES is set).
#include "gamedata/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

extern "C" int _nl_msg_cat_cntr;  // glibc: raised, it makes gettext look its texts up again

namespace gamedata {

namespace {

struct State {
  std::string language = "en";
};
State state;

}  // namespace

std::string CataloguePath(const std::string& locale_folder, const std::string& language) {
  return locale_folder + "/" + language + "/LC_MESSAGES/" + kGameDomain + ".mo";
}

void UseLanguage(const std::string& language, const std::string& locale_folder) {
  state = State{};
  if (language == "en") return;
  state.language = language;
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) std::setlocale(LC_MESSAGES, "C.utf8");
  bindtextdomain(kGameDomain, locale_folder.c_str());
  bind_textdomain_codeset(kGameDomain, "UTF-8");
  setenv("LANGUAGE", language.c_str(), 1);
  ++_nl_msg_cat_cntr;
}

const std::string& CurrentLanguage() { return state.language; }

const char* Tr(const char* text) {
  // "" would give the catalogue's header.
  if (state.language == "en" || *text == '\0') return text;
  return dgettext(kGameDomain, text);
}

}  // namespace gamedata
