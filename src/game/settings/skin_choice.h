// The skins a player can choose: every folder of the resources folder that holds a whole skin, the
// environment file's skin(...) line rewritten with every other line kept, and the change to another
// skin while the game runs (the board and the clock are not touched).
#pragma once

#include <string>
#include <vector>

namespace velmora {

// ---- Skins on disk -------------------------------------------------------------------------------
// Whether `folder` (ending in "/") holds colours.dat, metrics.dat and every skin picture file, the
// window pictures in its "Window/" folder: the widget library's whole-skin check and the two files.
bool IsWholeSkin(const std::string& folder);
// The names of the whole skins in `resources` (ending in "/"), sorted. Names that a skin(...) line
// or a drop-down list cannot carry (holding "(", ")", ",", "." or a control character) are left out.
std::vector<std::string> WholeSkins(const std::string& resources);

// ---- Environment file ----------------------------------------------------------------------------
// The environment file's text with `skin` as the skin it names: the skin line that takes effect is
// rewritten, or a first line added when none does; every other byte stays as it was.
std::string EnvironmentWithSkin(const std::string& text, const std::string& skin);
// Writes the skin into the environment file of the current folder beside and renames. False, with
// the file untouched, when it is there but cannot be read whole (too large, a folder, unreadable).
bool WriteEnvironmentSkin(const std::string& skin);

// ---- Skin in use ---------------------------------------------------------------------------------
const std::string& CurrentSkin();  // the skin the widget library entered last ("" before start-up)
void SetCurrentSkin(const std::string& skin);
// Enters another skin while the game runs: the picture store is emptied, the skin loaded (the main
// window reshaped from it) and the tile sheet loaded again. The caller rebuilds its screen.
void ChangeSkin(const std::string& skin);

// ---- Module --------------------------------------------------------------------------------------
void ResetSkinChoice();  // no skin in use

}  // namespace velmora
