// Reading and writing the saved game's file.
#include "game/engine/savegame.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/engine/rules.h"
#include "game/text.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

constexpr int32_t kLargestCellValue = 255;
constexpr size_t kLongestShownNumber = 12;  // a message shows no more digits than this

// What a line of the file holds: a cell value, or why it holds none.
struct CellLine {
  bool ok = false;
  uint8_t value = 0;
  std::string problem;  // when not ok: the rest of the message after "line K "
};

// The decimal number at the start of a line (blanks before it and a sign allowed, anything after
// it ignored). "-0" is 0; a number outside 0..255 is named in the problem as the file has it.
CellLine ReadCellValue(const std::string& line) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  const bool negative = at < line.size() && line[at] == '-';
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  while (at + 1 < line.size() && line[at] == '0' && line[at + 1] >= '0' && line[at + 1] <= '9') ++at;
  std::string digits;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) digits.push_back(line[at]);
  if (digits.empty()) return {false, 0, Tr("holds no tile number")};
  // At most three digits after the leading zeros can still be a cell value.
  int32_t number = kLargestCellValue + 1;
  if (digits.size() <= 3) {
    number = 0;
    for (const char digit : digits) number = number * 10 + (digit - '0');
  }
  if (number == 0 || (!negative && number <= kLargestCellValue)) return {true, static_cast<uint8_t>(number), ""};
  if (digits.size() > kLongestShownNumber) digits = digits.substr(0, kLongestShownNumber) + "..";
  // TRANSLATORS: follows "line N " of a saved game's message; {0} is the number the line holds.
  return {false, 0,
          tavixunit::FillIn(Tr("holds {0}, not a tile number from 0 to {1}"),
                            {std::string(negative ? "-" : "") + digits, tavixunit::NumberText(kLargestCellValue)})};
}

}  // namespace

std::string SavedBoardText(const BoardCells& cells, Settle settle) {
  std::string content;
  for (const uint8_t cell : cells) {
    content += tavixunit::NumberText(cell);
    content += "\r\n";
  }
  if (settle == Settle::kFall) content += std::string(kGravityLine) + "\r\n";
  return content;
}

bool WriteSavedBoard(const std::string& file_name) {
  return tavixunit::ReplaceFileContents(file_name, SavedBoardText(CurrentCells(), GameSettle()));
}

SavedBoard ReadSavedBoard(const std::string& file_name, SavedBoardCheck check) {
  SavedBoard saved;
  tavixunit::FileReader file(file_name);
  if (file.Status() == tavixunit::FileStatus::kMissing || file.Status() == tavixunit::FileStatus::kRefused) {
    saved.status = SavedBoardStatus::kMissing;
    saved.message = tavixunit::FillIn(Tr("Could not open {0}"), {file_name});
    return saved;
  }
  std::string line;
  // The file's messages are shown in English by --solve, which chooses no language.
  // TRANSLATORS: in the saved game's messages, {0} is its file name, "savegame.vlm".
  const auto line_number = [](int32_t k) { return tavixunit::NumberText(k); };
  for (int32_t k = 1; k <= kCells; ++k) {
    const tavixunit::LineRead read = file.ReadLine(line);
    if (read == tavixunit::LineRead::kFailed) {
      saved.message = tavixunit::FillIn(Tr("Could not load {0} , it could not be read.."), {file_name});
      return saved;
    }
    if (read == tavixunit::LineRead::kEnd) {
      saved.message = tavixunit::FillIn(Tr("Could not load {0} , it ends after line {1} of {2}.."),
                                        {file_name, line_number(k - 1), line_number(kCells)});
      return saved;
    }
    if (read == tavixunit::LineRead::kLongLine) {
      saved.message =
          tavixunit::FillIn(Tr("Could not load {0} , line {1} is longer than {2} characters.."),
                            {file_name, line_number(k), line_number(static_cast<int32_t>(tavixunit::kFileLineLimit))});
      return saved;
    }
    const CellLine cell = ReadCellValue(line);
    if (!cell.ok) {
      // TRANSLATORS: {2} is what is wrong with the line: "holds no tile number", ...
      saved.message =
          tavixunit::FillIn(Tr("Could not load {0} , line {1} {2}.."), {file_name, line_number(k), cell.problem});
      return saved;
    }
    if (check == SavedBoardCheck::kSolver && cell.value != kEmptyCell && !IsDealtKind(cell.value)) {
      saved.message = "Could not load " + file_name + " , line " + line_number(k) + " holds " +
                      line_number(cell.value) + ", a kind no deal gives (1 to 43 without 36)..";  // --solve only
      return saved;
    }
    saved.cells[k - 1] = cell.value;
  }
  // The mode's line, when there is one; whatever else follows the board is left unread, as before.
  if (file.ReadLine(line) == tavixunit::LineRead::kLine) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    if (tavixunit::EqualsIgnoreCase(line, kGravityLine)) saved.settle = Settle::kFall;
  }
  // A board without tiles would be won at once, with the load's three minutes as a winning time.
  if (check == SavedBoardCheck::kGame &&
      std::all_of(saved.cells.begin(), saved.cells.end(), [](uint8_t cell) { return cell == kEmptyCell; })) {
    saved.message = tavixunit::FillIn(Tr("Could not load {0} , it holds no tiles.."), {file_name});
    return saved;
  }
  saved.status = SavedBoardStatus::kRead;
  return saved;
}

void PutSavedBoard(const BoardCells& cells) {
  int32_t tiles = 0;
  for (int32_t k = 1; k <= kCells; ++k) {
    SetCell((k - 1) % kColumns + 1, (k - 1) / kColumns + 1, cells[k - 1]);
    if (cells[k - 1] != kEmptyCell) ++tiles;
  }
  SetTilesLeft(tiles);
  ClearUndoRecord();
}

}  // namespace velmora
