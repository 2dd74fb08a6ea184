// .qim picture files and QIMRAW colour lists, read straight into the pixel memory at the load
// position. A file is read whole into memory first and then walked byte by byte, which keeps the
// readers fast and lets every rule below see the end of the file the same way.
#include "picture/qim_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/services.h"

namespace qim {

// ============================================================================================
// State
// ============================================================================================
namespace {

struct State {
  uint32_t current_colour = 0;  // kept between commands and between files
};
State state;

// TRANSLATORS: QIMFiles is the name of the picture library.
constexpr const char* kErrorCaption = tavixunit::TextNoop("QIMFiles Error");

// The whole file, or nothing when it cannot be opened or read. Several times the largest picture
// the pixel memory holds in the most verbose form; a bigger (or endless) file is treated as one
// that cannot be read instead of exhausting memory.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  constexpr size_t kMaxFileBytes = size_t{256} << 20;
  std::string data;
  if (!tavixunit::ReadFileContents(path, kMaxFileBytes, data)) return std::nullopt;
  return data;
}

// The current folder, a '/', the name (which may hold folders below it) and ".qim".
std::string QimPath(const std::string& file_name) {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  if (error) return file_name;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + file_name;
}

// Byte-by-byte access to a file held in memory; -1 is the end of the file.
struct Cursor {
  const std::string& data;
  size_t pos = 0;
  bool AtEnd() const { return pos >= data.size(); }
  int32_t Next() { return AtEnd() ? -1 : static_cast<unsigned char>(data[pos++]); }
};

// Coordinates come from files unchecked: they are added in 64 bits and cells outside the memory
// are left alone.
void PutCell(int64_t x, int64_t y, uint32_t colour) {
  if (x < 1 || x > kMemoryWidth || y < 1 || y > kMemoryHeight) return;
  StoreCells()[static_cast<size_t>(y - 1) * kMemoryWidth + static_cast<size_t>(x - 1)] = colour;
}

// "WIDTH": the picture's rectangle at the load position in the background colour.
void FillBackground() {
  const int64_t lx = LoadPositionX();
  const int64_t ly = LoadPositionY();
  const int64_t x_from = std::max<int64_t>(lx + 1, 1);
  const int64_t x_to = std::min<int64_t>(lx + StoreSetting(kSettingLength), kMemoryWidth);
  const int64_t y_from = std::max<int64_t>(ly + 1, 1);
  const int64_t y_to = std::min<int64_t>(ly + StoreSetting(kSettingWidth), kMemoryHeight);
  const uint32_t background = static_cast<uint32_t>(StoreSetting(kSettingBackground));
  if (x_from > x_to) return;  // a negative LENGTH or a load position right of the memory
  uint32_t* cells = StoreCells();
  for (int64_t y = y_from; y <= y_to; ++y) {
    uint32_t* row = cells + (y - 1) * kMemoryWidth;
    std::fill(row + (x_from - 1), row + x_to, background);
  }
}

uint32_t CommandColour(const QimCommand& command) {
  return tavixunit::MakeColour(command.number[2], command.number[3], command.number[4]);
}

// Carries out one bracketed command; the header of "qim1" and "qim2" knows only the first three.
void CarryOut(const QimCommand& command, bool header_only) {
  const int32_t p1 = command.number[2];
  if (command.name == "BK") {
    SetStoreSetting(kSettingBackground, static_cast<int32_t>(CommandColour(command)));
  } else if (command.name == "LENGTH") {
    SetStoreSetting(kSettingLength, p1);
  } else if (command.name == "WIDTH") {
    SetStoreSetting(kSettingWidth, p1);
    FillBackground();
  } else if (header_only) {
    return;
  } else if (command.name == "C") {
    state.current_colour = CommandColour(command);
  } else if (command.name == "P") {
    PutCell(int64_t{LoadPositionX()} + p1, int64_t{LoadPositionY()} + command.number[3], state.current_colour);
  }
}

// Version "qim": bracketed commands until '}' or the end of the file.
void ReadBracketedBody(Cursor& in) {
  while (true) {
    std::string text;
    bool body_ends = false;
    for (int32_t c = in.Next(); c >= 0; c = in.Next()) {
      if (c == '[') {
        text.clear();
      } else if (c == ']') {
        break;
      } else if (c == '}') {
        text = "trialala";  // names no command
        body_ends = true;
        break;
      } else if (text.size() < static_cast<size_t>(kMaxCommandText)) {
        text.push_back(static_cast<char>(c));
      }
    }
    CarryOut(ParseQimCommand(text), false);
    if (body_ends || in.AtEnd()) return;
  }
}

// Header of "qim1" and "qim2": bracketed commands up to '&'. False when the file ended first.
bool ReadCompactHeader(Cursor& in) {
  for (int32_t c = in.Next(); c >= 0; c = in.Next()) {
    if (c == '&') return true;
    if (c != '[') continue;
    std::string text;  // takes the closing ']' too, which lands in a field of its own
    for (int32_t d = in.Next(); d >= 0; d = in.Next()) {
      if (text.size() < static_cast<size_t>(kMaxCommandText)) text.push_back(static_cast<char>(d));
      if (d == ']') break;
    }
    CarryOut(ParseQimCommand(text), true);
  }
  return false;
}

bool EndsCompactCommand(int32_t c, bool with_i) { return c == 'c' || c == 'p' || c == '}' || (with_i && c == 'i'); }

// Numbers of a 'c' or 'p' command up to the letter that ends it (left in look_ahead). Numbers
// past the fourteenth are dropped; one that does not fit 32 signed bits gives 0.
std::array<int32_t, kMaxCompactNumbers> ReadCompactNumbers(Cursor& in, bool with_i, int32_t& look_ahead) {
  std::array<int32_t, kMaxCompactNumbers> values{};
  size_t count = 0;
  uint64_t number = 0;
  bool too_big = false;
  const auto store = [&] {
    if (count < values.size()) values[count] = too_big ? 0 : static_cast<int32_t>(number);
    ++count;
    number = 0;
    too_big = false;
  };
  for (int32_t c = in.Next(); c >= 0; c = in.Next()) {
    if (EndsCompactCommand(c, with_i)) {
      look_ahead = c;
      break;
    }
    if (c >= '0' && c <= '9') {
      if (!too_big) {
        number = number * 10 + static_cast<uint64_t>(c - '0');
        too_big = number > static_cast<uint64_t>(INT32_MAX);
      }
    } else if (c == ',') {
      store();
    }
  }
  store();
  return values;
}

// 'i': x and y as sums of byte values, ',' switching from x to y.
void ReadBinaryPixel(Cursor& in, int32_t& look_ahead) {
  int64_t coordinate[2] = {0, 0};
  int32_t which = 0;
  for (int32_t c = in.Next(); c >= 0; c = in.Next()) {
    if (EndsCompactCommand(c, true)) {
      look_ahead = c;
      break;
    }
    if (c == ',') {
      which = 1;
    } else {
      coordinate[which] += c;
    }
  }
  PutCell(LoadPositionX() + coordinate[0], LoadPositionY() + coordinate[1], state.current_colour);
}

// The compact body of "qim1" ('c', 'p') and "qim2" (also 'i') up to '}' or the end of the file.
void ReadCompactBody(Cursor& in, bool with_i) {
  int32_t look_ahead = -1;
  while (true) {
    const int32_t c = look_ahead >= 0 ? look_ahead : in.Next();
    look_ahead = -1;
    if (c < 0 || c == '}') return;
    if (c == 'c') {
      const auto v = ReadCompactNumbers(in, with_i, look_ahead);
      state.current_colour = tavixunit::MakeColour(v[0], v[1], v[2]);
    } else if (c == 'p') {
      const auto v = ReadCompactNumbers(in, with_i, look_ahead);
      PutCell(int64_t{LoadPositionX()} + v[0], int64_t{LoadPositionY()} + v[1], state.current_colour);
    } else if (c == 'i' && with_i) {
      ReadBinaryPixel(in, look_ahead);
    }
    if (in.AtEnd()) return;
  }
}

}  // namespace

// ============================================================================================
// .qim files
// ============================================================================================
void ResetQimReader() { state = State{}; }

uint32_t QimCurrentColour() { return state.current_colour; }

void ReadQimFile(const std::string& name, const std::string& extension) {
  const std::optional<std::string> data = ReadWholeFile(QimPath(name + extension));
  if (!data) {
    // TRANSLATORS: {0} is a file name.
    const std::string text = tavixunit::FillIn(tavixunit::LibraryText("Could not open file {0}"), {name + extension});
    tavixunit::ReportError({"qim", tavixunit::LibraryText(kErrorCaption), text, "", ""});
    return;
  }
  Cursor in{*data};

  // Preamble: '*' opens the id field, '}' ends the file.
  int32_t c = in.Next();
  while (c >= 0 && c != '*' && c != '}') c = in.Next();
  if (c != '*') return;

  // Id field: everything up to '=' is skipped; the id runs to the next '*'.
  for (c = in.Next(); c >= 0 && c != '='; c = in.Next()) {
  }
  if (c < 0) return;
  std::string id;
  bool too_long = false;
  for (c = in.Next(); c >= 0 && c != '*'; c = in.Next()) {
    if (id.size() < static_cast<size_t>(kMaxIdLength)) {
      id.push_back(static_cast<char>(c));
    } else {
      too_long = true;
    }
  }
  if (c < 0) return;

  if (!too_long && id == "qim") {
    ReadBracketedBody(in);
  } else if (!too_long && (id == "qim1" || id == "qim2")) {
    if (ReadCompactHeader(in)) ReadCompactBody(in, id == "qim2");
  } else {
    // TRANSLATORS: {0} is a file name without its end ".qim".
    const char* pattern = tavixunit::LibraryText("Could not open file {0}.qim,it contains an invalid id");
    tavixunit::ReportError({"qim", tavixunit::LibraryText(kErrorCaption), tavixunit::FillIn(pattern, {name}), "", ""});
  }
}

void LoadQimPicture(const std::string& name, const std::string& extension) {
  ReadQimFile(name, extension);
  const int64_t x = int64_t{LoadPositionX()} + StoreSetting(kSettingOffsetX);
  const int64_t y = int64_t{LoadPositionY()} + StoreSetting(kSettingOffsetY);
  const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint64_t>(v)); };
  RegisterPicture(name, wrap(x), wrap(y), wrap(x + StoreSetting(kSettingLength)),
                  wrap(y + StoreSetting(kSettingWidth)));
}

}  // namespace qim
