// The tile sets offered, the set in the picture store, the change while the game runs and the
// Settings window's rows.
#include "game/settings/tile_choice.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "game/play/game_screen.h"
#include "game/settings/settings.h"
#include "game/text.h"
#include "gui/environment/skin.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace fs = std::filesystem;
namespace tu = tavixunit;

namespace {

constexpr const char* kOwnSets[] = {kDefaultTileSet, kBoldTileSet};
// TRANSLATORS: the caption of a message box about the tile sets; it starts with a blank.
constexpr const char* kMessageCaption = tu::TextNoop(" Tiles");
constexpr int32_t kPreviewTiles = 8;
constexpr int32_t kPreviewGap = 4;
constexpr int32_t kPreviewTop = 34;  // below the drop-down's row
constexpr int32_t kNoteLineHeight = 18;
constexpr size_t kNoteLineLength = 52;

struct State {
  std::string chosen;
  std::string in_use;
  int32_t x = 0;  // the sheet's top-left cell in the store
  int32_t y = 0;
  std::set<std::string> reported;  // "set|file|fault" told once a run
  // The Settings window's rows.
  std::vector<TileSetEntry> entries;
  int32_t line = 1;
  int32_t x1 = 0;
  int32_t x2 = 0;
  int32_t top = 0;
};
State state;

bool IsOwnSet(const std::string& name) {
  return std::any_of(std::begin(kOwnSets), std::end(kOwnSets), [&](const char* own) { return name == own; });
}

void TellUnusable(const std::string& name, const TileSheet& sheet, bool fallback) {
  if (!state.reported.insert(name + "|" + sheet.file + "|" + sheet.problem).second) return;
  const std::string problem = ProblemText(sheet, Wording::kPlayers);
  std::string text;
  if (fallback) {
    // TRANSLATORS: {0} is the name of a tile set, {1} a file's name and {2} what is wrong with it
    // ("is missing"); {3} is the name of the game's own set that is used instead.
    text = tu::FillIn(Tr("The tile set {0} cannot be used: {1} {2}. The {3} tiles are used instead."),
                      {name, sheet.file, problem, kDefaultTileSet});
  } else {
    // TRANSLATORS: {0} is a file's name and {1} what is wrong with it ("is missing").
    text = tu::FillIn(Tr("The tile sheet {0} {1}: the tiles cannot be shown."), {sheet.file, problem});
  }
  tu::ShowMessageBox(Tr(kMessageCaption), text, "OK", "!", "APPLICATION");
}

TileSheet ReadChosenSheet(const std::string& name) {
  state.chosen = name;
  state.in_use = name;
  const std::string path = TileSetPath(name);
  TileSheet sheet;
  if (path.empty()) {
    // TRANSLATORS: follows the name a tiles(...) line of the settings gave.
    sheet = {{}, tu::TextNoop("is no name of a tile set"), name, {}};
  } else {
    sheet = ReadTileSetAt(path);
  }
  if (sheet.Read()) return sheet;
  const bool fallback = name != kDefaultTileSet;
  TellUnusable(name, sheet, fallback);
  if (!fallback) return sheet;
  state.in_use = kDefaultTileSet;
  sheet = ReadSheetFile(kDefaultTileSet);
  if (!sheet.Read()) TellUnusable(kDefaultTileSet, sheet, false);
  return sheet;
}

// The cell (x + i, y + j) takes the sheet's pixel (i, j), as the picture loader places a JPEG.
void WriteSheetCells(const TileSheet& sheet) {
  if (!sheet.Read()) return;  // the cells stay as they are: blank tiles, never a stale read
  for (int32_t j = 0; j < kSheetHeight; ++j)
    for (int32_t i = 0; i < kSheetWidth; ++i)
      qim::SetStorePixel(state.x + i, state.y + j,
                         tu::PixelToColour(sheet.pixels[static_cast<size_t>(j) * kSheetWidth + i]));
}

std::string TileRecordName(int32_t c, int32_t r) { return "tile(" + tu::NumberText(c) + "," + tu::NumberText(r); }

void RegisterSheet() {
  qim::RegisterPicture(kTileSheet, state.x + 1, state.y + 1, state.x + kSheetWidth, state.y + kSheetHeight);
  for (int32_t r = 1; r <= kSetRows; ++r)
    for (int32_t c = 1; c <= kSetColumns; ++c) {
      const int32_t x = state.x + (c - 1) * kSetTileWidth;
      const int32_t y = state.y + (r - 1) * kSetTileHeight;
      // The records are 73 wide: each tile's last column is the next tile's first.
      qim::RegisterPicture(TileRecordName(c, r), x, y, x + kSetTileWidth - 1, y + kSetTileHeight);
    }
}

// The Settings window: the drop-down's line text and the note under the preview.
std::string LineText(const TileSetEntry& entry) {
  switch (entry.check.verdict) {
    case SetVerdict::kGood: return entry.name;
    // TRANSLATORS: a line of the Tiles drop-down: {0} is a tile set's name. No comma.
    case SetVerdict::kTooAlike: return tu::FillIn(Tr("{0} - too alike"), {entry.name});
    // TRANSLATORS: a line of the Tiles drop-down: {0} is a tile set's name. No comma.
    case SetVerdict::kNotASet: return tu::FillIn(Tr("{0} - not a set"), {entry.name});
  }
  return entry.name;
}

// The note under the preview, cut into two lines of 52 characters.
std::string NoteText(const TileSetEntry& entry) {
  const SetCheck& check = entry.check;
  if (check.verdict == SetVerdict::kNotASet) {
    const std::string file = fs::path(check.sheet.file).filename().string();
    // TRANSLATORS: a note under a tile set's preview, two lines of 52 characters at most; {0} is a
    // file's name, {1} what is wrong with it ("is missing").
    return tu::FillIn(Tr("Not a set: {0} {1}"), {file, ProblemText(check.sheet, Wording::kPlayers)});
  }
  if (check.verdict == SetVerdict::kTooAlike) {
    // TRANSLATORS: {0} says why the set is marked ("too alike: kinds 1 and 2 (3.25 apart, 8 needed)").
    return tu::FillIn(Tr("Marked: {0}"), {SetCheckNote(check, Wording::kPlayers)});
  }
  if (check.measure.lowest_contrast >= kHighContrast) {
    // TRANSLATORS: this note and the next stand under a good tile set's preview: two lines of 52
    // characters at most.
    return Tr("Every two kinds told apart at a glance, in high contrast");
  }
  return Tr("Every two kinds told apart at a glance");
}

std::string NoteName(int32_t line) { return std::string(kTileSetNote) + (line == 1 ? "" : "2"); }

// The note in two lines at most, broken at a blank.
void SetNote(const std::string& text, bool draw) {
  std::string first = text, second;
  if (text.size() > kNoteLineLength) {
    size_t cut = text.rfind(' ', kNoteLineLength);
    if (cut == std::string::npos) cut = kNoteLineLength;
    first = text.substr(0, cut);
    second = text.substr(cut + (text[cut] == ' ' ? 1 : 0));
    if (second.size() > kNoteLineLength) second = second.substr(0, kNoteLineLength - 2) + "..";
  }
  const int32_t y = state.top + kPreviewTop + 2 * kSetTileHeight / 4 + 6;
  if (draw) {
    const uint32_t back = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
    tu::FillBox(state.x1, y, state.x2, y + 2 * kNoteLineHeight, back, back);
  }
  tavixgui::SetObjectProperty(NoteName(1), "VALUE", first, 0);
  tavixgui::SetObjectProperty(NoteName(2), "VALUE", second, 0);
  if (draw) {
    tavixgui::RedrawObject(NoteName(1));
    tavixgui::RedrawObject(NoteName(2));
  }
}

int32_t DropDownLine() {
  int32_t line = 0;
  return tavixgui::ReadNumber(tavixgui::GetObjectValue(kTileSetChoice), line) ? line : 0;
}

}  // namespace

// ============================================================================================
// Sets on disk
// ============================================================================================
std::vector<TileSetEntry> FindTileSets() {
  std::vector<TileSetEntry> entries;
  for (const char* own : kOwnSets) entries.push_back({own, own, CheckTileSet(own)});
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(kTileSetsFolder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsTileSetName(name) && !IsOwnSet(name) && tu::IsFolder(TileSetPath(name))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) entries.push_back({name, TileSetPath(name), CheckTileSet(TileSetPath(name))});
  return entries;
}

std::string TileSetPath(const std::string& name) {
  if (IsOwnSet(name)) return name;
  if (!IsTileSetName(name)) return "";
  return std::string(kTileSetsFolder) + "/" + name;
}

// ============================================================================================
// The set in the store
// ============================================================================================
void PutTileSetInStore(const std::string& name, int32_t x, int32_t y) {
  state.x = x;
  state.y = y;
  WriteSheetCells(ReadChosenSheet(name));
  RegisterSheet();
}

void SwitchTileSet(const std::string& name) {
  const TileSheet sheet = ReadChosenSheet(name);
  // The records go with their ready images; the cells are written again under the same records.
  qim::UnloadPicture(kTileSheet);
  for (int32_t r = 1; r <= kSetRows; ++r)
    for (int32_t c = 1; c <= kSetColumns; ++c) qim::UnloadPicture(TileRecordName(c, r));
  WriteSheetCells(sheet);
  RegisterSheet();
  PrepareTileImages();
}

const std::string& TileSetChosen() { return state.chosen; }
const std::string& TileSetInUse() { return state.in_use; }

// ============================================================================================
// The Settings window's rows
// ============================================================================================
void BuildTileSetRows(const std::string& window, const std::string& chosen, int32_t x1, int32_t x2, int32_t y) {
  state.entries = FindTileSets();
  // A chosen set that is gone stays on the list, marked by its check, until another is chosen.
  if (std::none_of(state.entries.begin(), state.entries.end(), [&](const TileSetEntry& e) { return e.name == chosen; }))
    state.entries.push_back({chosen, TileSetPath(chosen), CheckTileSet(TileSetPath(chosen))});
  const auto found =
      std::find_if(state.entries.begin(), state.entries.end(), [&](const TileSetEntry& e) { return e.name == chosen; });
  state.line = static_cast<int32_t>(found - state.entries.begin()) + 1;
  state.x1 = x1;
  state.x2 = x2;
  state.top = y;
  std::string list;
  for (const TileSetEntry& entry : state.entries) list += (list.empty() ? "" : ",") + LineText(entry);
  // TRANSLATORS: the label left of the tile sets' drop-down: about 100 pixels.
  tavixgui::CreateObject(std::string(kTileSetChoice) + "_label", "comment", Tr("Tiles :"), window, "", "", x1, y + 3, 0,
                         0);
  tavixgui::CreateObject(kTileSetChoice, "dropdown", list, window, "", "", x1 + 110, y, x2, 0);
  tavixgui::SetObjectProperty(kTileSetChoice, "VALUE", tu::NumberText(state.line), 0);
  const int32_t note_y = y + kPreviewTop + 2 * kSetTileHeight / 4 + 6;
  tavixgui::CreateObject(NoteName(1), "comment", "", window, "", "", x1, note_y, 0, 0);
  tavixgui::CreateObject(NoteName(2), "comment", "", window, "", "", x1, note_y + kNoteLineHeight, 0, 0);
  SetNote(NoteText(state.entries[static_cast<size_t>(state.line - 1)]), false);
}

void DrawTileSetPreview() {
  if (state.entries.empty()) return;
  const TileSheet& sheet = state.entries[static_cast<size_t>(state.line - 1)].check.sheet;
  const int32_t top = state.top + kPreviewTop;
  const int32_t w = kSetTileWidth / 2, h = kSetTileHeight / 2;
  const uint32_t back = tavixgui::SkinColour(tavixgui::kColourWindowBackground);
  tu::FillBox(state.x1, top, state.x1 + kPreviewTiles * (w + kPreviewGap), top + h, back, back);
  if (!sheet.Read()) return;
  for (int32_t kind = 1; kind <= kPreviewTiles; ++kind) {
    const int32_t left = state.x1 + (kind - 1) * (w + kPreviewGap);
    for (int32_t py = 0; py < h; ++py)
      for (int32_t px = 0; px < w; ++px) {
        int32_t red = 0, green = 0, blue = 0;
        for (int32_t k = 0; k < 4; ++k) {
          const uint32_t pixel = SheetPixel(sheet, kind, 2 * px + k % 2, 2 * py + k / 2);
          red += static_cast<int32_t>((pixel >> 16) & 0xFF);
          green += static_cast<int32_t>((pixel >> 8) & 0xFF);
          blue += static_cast<int32_t>(pixel & 0xFF);
        }
        tu::PutPixel(left + px, top + py, tu::MakeColour(red / 4, green / 4, blue / 4));
      }
  }
}

void KeepTileSetChoice(bool window_drawn) {
  const int32_t line = DropDownLine();
  const int32_t count = static_cast<int32_t>(state.entries.size());
  if (line != state.line && line >= 1 && line <= count) {
    state.line = line;
    SetNote(NoteText(state.entries[static_cast<size_t>(line - 1)]), true);
    DrawTileSetPreview();
    return;
  }
  if (line != state.line) {
    // The popup gave no line of the list: the drop-down shows the one it had.
    tavixgui::SetObjectProperty(kTileSetChoice, "VALUE", tu::NumberText(state.line), 0);
    tavixgui::RedrawObject(kTileSetChoice);
    DrawTileSetPreview();
    return;
  }
  if (window_drawn) DrawTileSetPreview();
}

std::string TileSetOnWindow() {
  if (state.entries.empty()) return Settings().tile_set;
  return state.entries[static_cast<size_t>(state.line - 1)].name;
}

void ResetTileChoice() { state = State{}; }

}  // namespace velmora
