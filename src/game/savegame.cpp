// Saving and loading the board.
#include "game/savegame.h"

#include <array>
#include <fstream>

#include "game/rules.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

constexpr size_t kKeptLineLength = 64;  // a cell value needs a few bytes; the rest of a line is skipped
constexpr int32_t kLargestCellValue = 255;

void ShowSaveMessage(const std::string& text) { tavixunit::ShowMessageBox(" ", text, "OK", "", "APPLICATION"); }

// The decimal number at the start of a line (blanks before it allowed, anything after it
// ignored); false when the line does not start with a cell value 0..255.
bool ReadCellValue(const std::string& line, uint8_t& value) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && line[at] == '+') ++at;
  int32_t number = 0;
  size_t digits = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) {
    number = number * 10 + (line[at] - '0');
    if (number > kLargestCellValue) return false;
  }
  if (digits == 0) return false;
  value = static_cast<uint8_t>(number);
  return true;
}

}  // namespace

void SaveGame(const std::string& file_name) {
  std::string content;
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      content += tavixunit::NumberText(Cell(column, row));
      content += "\r\n";
    }
  }
  if (!tavixunit::ReplaceFileContents(file_name, content))
    ShowSaveMessage("Could not save " + file_name + " , the game was not saved..");
}

void LoadGame(const std::string& file_name) {
  std::ifstream file(file_name, std::ios::binary);
  if (!file.is_open()) {
    ClearBoard();
    ShowSaveMessage("Could not open " + file_name);
    return;
  }
  // The whole file is read and checked before the board is touched, so a bad file cannot
  // take the running game away.
  std::array<uint8_t, kCells> cells{};
  std::string line;
  for (int32_t k = 1; k <= kCells; ++k) {
    if (!tavixunit::ReadBoundedLine(*file.rdbuf(), line, kKeptLineLength)) {
      ShowSaveMessage("Could not load " + file_name + " , it ends after line " + tavixunit::NumberText(k - 1) + " of " +
                      tavixunit::NumberText(kCells) + "..");
      return;
    }
    if (!ReadCellValue(line, cells[k - 1])) {
      ShowSaveMessage("Could not load " + file_name + " , line " + tavixunit::NumberText(k) +
                      " holds no tile number..");
      return;
    }
  }
  int32_t tiles = 0;
  for (int32_t k = 1; k <= kCells; ++k) {
    SetCell((k - 1) % kColumns + 1, (k - 1) / kColumns + 1, cells[k - 1]);
    if (cells[k - 1] != kEmptyCell) ++tiles;
  }
  SetTilesLeft(tiles);
}

}  // namespace velmora
