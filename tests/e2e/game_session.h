// The real game under a private Xvfb, used as a player would: the program runs in a copy of the
// generated game folder (so it writes its own files), its sounds go to SDL's disk audio driver,
// input comes from xdotool, and the board is read back from screenshots against the tile sheet.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/xvfb.h"

namespace velmora_e2e {

namespace xv = velmora::xvfb;

constexpr int32_t kColumns = 12;
constexpr int32_t kRows = 7;
constexpr int32_t kTileWidth = 74;
constexpr int32_t kTileHeight = 93;
constexpr int32_t kBoardX = 56;
constexpr int32_t kBoardY = 54;
constexpr int32_t kButtonY = 710;
constexpr int32_t kUnknown = -1;  // a cell that shows neither a tile nor the empty colour

// Cell values as the saved game keeps them: row after row, 0 empty, 1..45 a tile kind.
using Board = std::vector<int32_t>;
inline int32_t& At(Board& board, int32_t column, int32_t row) { return board[(row - 1) * kColumns + (column - 1)]; }
inline int32_t At(const Board& board, int32_t column, int32_t row) {
  return board[(row - 1) * kColumns + (column - 1)];
}

struct Rect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t MidX() const { return (x1 + x2) / 2; }
  int32_t MidY() const { return (y1 + y2) / 2; }
};

class GameSession {
 public:
  // A copy of the game folder in `scratch`, with `files` (name, content) written into it first.
  explicit GameSession(const std::filesystem::path& scratch);
  ~GameSession();  // kills a program still running
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  void WriteFile(const std::string& name, const std::string& content) const;
  std::string ReadFile(const std::string& name) const;  // "" when missing
  bool HasFile(const std::string& name) const;

  // ---- Program ---------------------------------------------------------------------------------
  bool Start();                     // starts the program; false when it cannot be started
  bool WaitForBoard(Board& board);  // until the screen shows a whole board (the splash is over)
  // Clicks Load Game (the row's fourth button) and waits until the screen shows `saved`.
  bool LoadShownBoard(const Board& saved);
  bool WaitForExit(int& code);  // until the program ends; its exit code
  bool Running();
  std::string Log() const;  // what it wrote on standard output and error

  // ---- Screen ----------------------------------------------------------------------------------
  bool Shot(xv::Shot& shot) const;
  xv::Shot Shot() const;  // the screen now; a failure of the test when it cannot be taken
  // The board as the screen shows it; cells that show neither a tile nor the empty colour read
  // kUnknown. `exact` (when given) tells per cell whether its whole rectangle is the tile's picture
  // (no red mark on it).
  Board ReadBoard(const xv::Shot& shot, std::vector<bool>* exact = nullptr) const;
  // The row of buttons, found as runs of non-background pixels across y 721, left to right.
  static std::vector<Rect> Buttons(const xv::Shot& shot);
  bool SavePng(const std::string& path) const;  // the screen where the window stands before any drag

  // ---- Input -----------------------------------------------------------------------------------
  static void Xdo(const std::string& commands);
  static void ClickAt(int32_t x, int32_t y);
  static void ClickCell(int32_t column, int32_t row);
  static void Key(const std::string& key);
  // Presses a key in the message box of this caption once it shows; false when none came.
  static bool AnswerMessageBox(const std::string& caption, const std::string& key);
  static bool MessageBoxShown(const std::string& caption);
  static bool GameHasFocus();  // the keyboard focus is on the game's window

  // ---- Sound -----------------------------------------------------------------------------------
  size_t AudioBytes() const;  // what the disk audio driver has written so far, over all its openings
  // Separate sounds written after the given byte: loud stretches 16-bit stereo, gaps of 50 ms or more between them.
  int32_t SoundsSince(size_t from) const;
  bool WaitForSilence() const;  // until the last tenth of a second written is silent

 private:
  std::filesystem::path scratch_;
  std::filesystem::path folder_;
  std::string Audio() const;

  std::vector<std::vector<uint32_t>> tiles_;  // the 45 pictures of the tile sheet
  pid_t pid_ = 0;
  // The disk audio driver writes into a named pipe that we keep open: the driver starts its file
  // afresh whenever the game opens its audio device again, and the pipe keeps every opening's
  // sound, one after the other.
  int audio_pipe_ = -1;
  std::atomic<bool> stop_audio_{false};
  mutable std::mutex audio_lock_;
  std::string audio_;
  std::thread audio_reader_;
};

// The tile kinds of two cells that pair by the game's rule, found on the given board; false if none.
bool FindPair(const Board& board, int32_t& c1, int32_t& r1, int32_t& c2, int32_t& r2);
// The saved game's text of a board, and the board of a saved game's text.
std::string SavedGameText(const Board& board);
Board ParseSavedGame(const std::string& text);

}  // namespace velmora_e2e
