// The game's own names for its libraries, from the build's settings.

#include "game/files/identity.h"

#ifndef VELMORA_AUTHOR_NAME
// Each default here holds only when the build has not defined the name itself.
#define VELMORA_AUTHOR_NAME "the Velmora team"
#endif
#ifndef VELMORA_DATA_FOLDER
#define VELMORA_DATA_FOLDER "/usr/local/share/velmora"
#endif
#ifndef VELMORA_DOWNLOAD_ADDRESS
#define VELMORA_DOWNLOAD_ADDRESS "https://velmora.example.org/download/Resources.tar.gz"
#endif
#ifndef VELMORA_MAKERS_ADDRESS
#define VELMORA_MAKERS_ADDRESS "https://velmora.example.org/"
#endif

namespace velmora {

// The author comes from the build; the contact and the clipboard property are fixed here.
tavixunit::ProgramIdentity GameIdentity() {
  tavixunit::ProgramIdentity identity;
  identity.author = VELMORA_AUTHOR_NAME;
  identity.contact = "the Velmora project's issue tracker";
  identity.clipboard_property = "VELMORA_CLIPBOARD";
  return identity;
}

tavixgui::StartupPlaces GameStartupPlaces() {
  std::string data_folder = VELMORA_DATA_FOLDER;
  // The folder gets a closing slash like the two fixed ones: "/opt/velmora" becomes
  // "/opt/velmora/". The empty test comes first because back() must not be called on an empty
  // string.
  if (data_folder.empty() || data_folder.back() != '/') data_folder.push_back('/');
  return {{data_folder, "/usr/local/share/velmora/", "/usr/share/velmora/"},
          VELMORA_DOWNLOAD_ADDRESS,
          VELMORA_MAKERS_ADDRESS};
}

void IntroduceGame() {
  tavixunit::SetProgramIdentity(GameIdentity());
  tavixgui::SetStartupPlaces(GameStartupPlaces());
}

}  // namespace velmora
