// The language of the game's texts: both domains are looked up in the game folder's locale/.

#include "game/text.h"

namespace velmora {

std::string ChooseLanguage(const std::string& choice, const std::string& game_folder) {
  const std::string folder = game_folder + "/locale";
  tavixunit::BindTextDomain(kGameDomain, folder);
  tavixunit::BindTextDomain(tavixunit::kLibraryDomain, folder);
  const bool ours = tavixunit::FindLanguage(choice) != nullptr;
  tavixunit::SetLanguage(ours ? choice : tavixunit::DesktopLanguage());
  return tavixunit::CurrentLanguage();
}

}  // namespace velmora
