// Everything the game folder holds, drawn or synthesised in memory. Each maker is a pure function
// of its arguments: the same program always makes the same pictures and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/image.h"

namespace gamedata {

// ---- Tiles ---------------------------------------------------------------------------------------
inline constexpr int32_t kTileWidth = 74;
inline constexpr int32_t kTileHeight = 93;
inline constexpr int32_t kSheetColumns = 9;
inline constexpr int32_t kSheetRows = 5;
inline constexpr int32_t kTileKinds = kSheetColumns * kSheetRows;
static_assert(kTileKinds == 45, "the game cuts 45 tiles from its sheet");
// The game shows a tile without its outer pixels (tile columns 2..72 and rows 2..92 reach the
// screen), so the face is laid out for that window and a motif keeps this far inside it.
inline constexpr int32_t kTileShownX0 = 2;
inline constexpr int32_t kTileShownY0 = 2;
inline constexpr int32_t kTileShownX1 = 72;
inline constexpr int32_t kTileShownY1 = 92;
inline constexpr int32_t kMotifMargin = 3;

Image MakeTile(int32_t kind, bool with_motif);  // kind 1..45, a 74 x 93 picture; no motif leaves its plate
Image MakeTileSheet();                          // 666 x 465, kind k at column (k-1) mod 9, row (k-1) div 9
std::string TileMotifName(int32_t kind);        // what the motif shows, for the preview's labels
// The second set, "bold": one large plain shape a tile, near-black on white, in the same layout.
Image MakeBoldTile(int32_t kind, bool with_motif);
Image MakeBoldTileSheet();
std::string BoldMotifName(int32_t kind);

// ---- Skins -------------------------------------------------------------------------------------
inline constexpr int32_t kSkinCount = 2;
inline constexpr int32_t kSkinPartCount = 42;
struct SkinPiece {
  std::string name;
  bool in_window_folder = false;  // parts 17 to 34 live in "Window/"
  Image image;
};
std::vector<SkinPiece> MakeSkinPieces(int32_t skin);  // skin 1 or 2, the 42 parts in loading order
std::string MakeColoursFile(int32_t skin);
std::string MakeMetricsFile(int32_t skin);
std::string SkinFolderName(int32_t skin);  // "skin1", "skin2"

// ---- Cursors -------------------------------------------------------------------------------------
struct CursorPicture {
  std::string file;  // "Arrow.cur", ...
  Image image;       // 32 x 32, alpha 0 where the screen shows through
  int32_t hot_x = 0;
  int32_t hot_y = 0;
};
std::vector<CursorPicture> MakeCursors();

// ---- Sounds --------------------------------------------------------------------------------------
inline constexpr int32_t kSampleRate = 22050;
struct Sound {
  std::string file;  // "gong.wav", ...
  std::vector<int16_t> samples;
};
std::vector<Sound> MakeSounds();

// ---- Full pictures -------------------------------------------------------------------------------
Image MakeSplash();        // 667 x 658
Image MakeWinPicture();    // 600 x 480
Image MakeInstructions();  // 999 x 759: drawn at (1, 1) it fills the 1000 x 760 window
Image MakeLogo();          // the screen saver's logo, on the see-through colour
// The win picture's words stand below this row. The win message box, owned by the game window, is
// placed from a third of the way down the window (SDL's own box on X11) to its middle (a window
// manager's choice); drawn centred, the picture's rows above this one are what it may cover.
inline constexpr int32_t kWinWordsTop = 300;

}  // namespace gamedata
