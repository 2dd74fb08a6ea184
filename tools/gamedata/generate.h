// The game folder as a list of files, and the contact sheet that shows all of it at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/art.h"
#include "gamedata/formats.h"

namespace gamedata {

struct GameFile {
  std::string path;  // relative to the game folder, "/" between folders
  Bytes bytes;
};

// ---- The game folder ---------------------------------------------------------------------------
std::vector<GameFile> MakeGameFolder();  // every file, in a fixed order
// The pictures with words in each language of kTranslatedLanguages whose game catalogue is under
// the locale folder, in that order ("instructions-de.jpg", ...). English is MakeGameFolder's.
std::vector<GameFile> MakeTranslatedPictures(const std::string& locale_folder);
std::string InstructionsFile(const std::string& language);  // "instructions.jpg" for "en", else "instructions-de.jpg"
// Writes them all under the folder, the translated ones from the catalogues in its locale/ (a
// language without one loses an old picture of its own, and the game shows the English), and
// gives the paths it left alone: a file already there that is a program (the game's executable
// is also called "velmora") is never overwritten with a picture.
// A folder without a Hall of Fame also gets an empty one, so that the first start greets nobody
// with the message for a lost file; one that is there is the player's and stays.
std::vector<std::string> WriteGameFolder(const std::string& folder);
// The Hall of Fame file of an empty table: the default last name and motto, no entries.
inline constexpr char kHallOfFameFile[] = "highscores.ini";
inline constexpr char kEmptyHallOfFame[] = "Zorvahen\r\nUse the force..\r\n";

// ---- Review ------------------------------------------------------------------------------------
// A window frame put together from a skin's pieces by the game's frame rules (corners, edge tiles,
// title pieces, window buttons), on a canvas of w + 3 by h + 3 filled with `undrawn`.
Image ComposeWindowFrame(const std::vector<SkinPiece>& pieces, int32_t w, int32_t h, Colour background, Colour undrawn);
// A caption button of the given width by the game's rules: caps at both ends, the middle's first
// column stretched between them; on a canvas of width + 3 by 26 filled with `backdrop`.
Image ComposeCaptionButton(const std::vector<SkinPiece>& pieces, int32_t width, bool pressed, Colour backdrop);
Image MakePreview();  // tiles, both skins (enlarged and assembled), cursors, the full pictures

}  // namespace gamedata
