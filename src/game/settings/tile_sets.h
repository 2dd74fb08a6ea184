// Tile sets read from disk and measured: a sheet of 9 by 5 tiles of 74 x 93 pixels (the layout the
// game cuts), or a folder of 45 pictures, one per kind. The measure is the one the build holds its
// own sets to: how far apart every two dealt kinds are at a glance, and how the symbol stands out
// on the tile's face. `velmora --check-tiles DIR` prints it; the Settings window marks a set by it.
// Every read is bounded: a sheet file is refused by its size before it is read and by its picture
// size before it is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// ---- Layout --------------------------------------------------------------------------------------
constexpr char kDefaultTileSet[] = "ancient";   // the sheet file in the game folder, and the default choice
constexpr char kBoldTileSet[] = "bold";         // the game's second sheet: large plain shapes, high contrast
constexpr char kTileSetsFolder[] = "tilesets";  // the player's own sets, one folder each
constexpr char kSetSheetFile[] = "sheet.jpg";   // a set folder's sheet; else 01.jpg .. 45.jpg
constexpr int32_t kSetColumns = 9;
constexpr int32_t kSetRows = 5;
constexpr int32_t kSetKinds = kSetColumns * kSetRows;
constexpr int32_t kSetTileWidth = 74;
constexpr int32_t kSetTileHeight = 93;
constexpr int32_t kSheetWidth = kSetColumns * kSetTileWidth;   // 666
constexpr int32_t kSheetHeight = kSetRows * kSetTileHeight;    // 465
constexpr size_t kLargestSheetFile = size_t{4} * 1024 * 1024;  // a 95% JPEG of the sheet is ~200 KiB
constexpr size_t kLargestTileFile = size_t{256} * 1024;
constexpr double kTellApartAtAGlance = 8.0;  // every two dealt kinds at least this far apart
constexpr double kHighContrast = 7.0;        // the symbol on its face, as a contrast ratio

// ---- Reading -------------------------------------------------------------------------------------
// A set as one sheet of pixels (0x00RRGGBB, row after row), or why it is none.
struct TileSheet {
  std::vector<uint32_t> pixels;  // kSheetWidth x kSheetHeight when read
  // "" when read whole, else what is wrong in English ("is truncated or damaged"), with {0}, {1}
  // ... where its values go: the catalogues' text, so that it can be told in the player's language.
  std::string problem;
  std::string file;                 // the file at fault, or the one that was read
  std::vector<std::string> values;  // the problem's {0}, {1} ...
  bool Read() const { return problem.empty(); }
};
// The wording of a text about a set: English for --check-tiles and the code that compares it, or
// the player's language for the Settings window and the boxes.
enum class Wording { kEnglish, kPlayers };
std::string ProblemText(const TileSheet& sheet, Wording wording);  // "is 600 x 465 pixels, not 666 x 465"
TileSheet ReadSheetFile(const std::string& file);                  // one JPEG of kSheetWidth x kSheetHeight
// A set's folder: its sheet.jpg, or when it has none the 45 pictures 01.jpg .. 45.jpg of one tile.
TileSheet ReadSetFolder(const std::string& folder);
TileSheet ReadTileSetAt(const std::string& path);  // a folder as above, any other path as a sheet file
uint32_t SheetPixel(const TileSheet& sheet, int32_t kind, int32_t x, int32_t y);  // within a kind's tile

// ---- Measuring -----------------------------------------------------------------------------------
struct KindPair {
  int32_t first = 0;
  int32_t second = 0;
  double difference = 0;  // mean difference of block luminance, 0..255
};
struct SetMeasure {
  std::vector<KindPair> pairs;  // every two dealt kinds, the closest first
  double lowest_contrast = 0;   // the symbol on its face, over the dealt kinds
  int32_t lowest_contrast_kind = 0;
  double median_contrast = 0;
};
// A tile as the eye resolves it at a glance: luminance averaged over 4 x 4 blocks (18 x 23 blocks).
std::vector<double> GlanceOf(const TileSheet& sheet, int32_t kind);
double GlanceDifference(const std::vector<double>& a, const std::vector<double>& b);
// The symbol against the face, as a contrast ratio 1..21: the face's luminance from bands at the
// top and bottom of the tile's inner area, the symbol's from its pixels that stand out most.
double SymbolContrast(const TileSheet& sheet, int32_t kind);
SetMeasure MeasureSet(const TileSheet& sheet);  // the sheet must be read

// ---- The check -----------------------------------------------------------------------------------
enum class SetVerdict { kGood = 0, kTooAlike = 1, kNotASet = 2 };  // also the exit codes
struct SetCheck {
  TileSheet sheet;
  SetMeasure measure;
  SetVerdict verdict = SetVerdict::kNotASet;
};
SetCheck CheckTileSet(const std::string& path);
// The short reason a set is not good, as the Settings window shows it and --check-tiles prints it
// (in English); "" for a good set.
std::string SetCheckNote(const SetCheck& check, Wording wording = Wording::kEnglish);
std::string SetCheckTable(const std::string& path, const SetCheck& check);  // what --check-tiles prints
int32_t RunCheckTiles(const std::string& path);  // prints the table; the verdict as the exit code

}  // namespace velmora
