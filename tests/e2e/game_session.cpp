// The game session's program start, screen reading, input and sound counting.
#include "game_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/engine/rules.h"
#include "picture/jpeg_decoder.h"

namespace velmora_e2e {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kSheetColumns = 9;
constexpr int32_t kKinds = 45;
constexpr int32_t kSampleStep = 3;
constexpr int32_t kInset = 12;      // samples stay clear of the red mark at 5..8 pixels in
// At 3 channels this allows a summed error of 24 for each sampled pixel; ReadBoard multiplies it
// out by the number of samples.
constexpr int32_t kTileError = 8;   // mean difference per channel below which a cell shows a tile
constexpr int32_t kLoud = 1500;     // a sample this far from silence is sound
constexpr int32_t kFrameBytes = 4;  // 16-bit stereo
// 2205 frames, a twentieth of a second at 44100 frames a second. Quiet shorter than this counts as
// part of the same sound.
constexpr int32_t kGapFrames = 44100 / 20;
constexpr char kTitle[] = "Velmora 0.96";

// Sums the distance of the three low bytes and ignores the top one, so the result runs from 0 to
// 765. For 0x102030 and 0x112233 it is 3 + 2 + 1 = 6.
int32_t Difference(uint32_t a, uint32_t b) {
  int32_t sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    sum += std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF));
  }
  return sum;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The X window with this exact title: its line in the window tree reads `0x... "title": (`.
uint64_t WindowWithTitle(const std::string& title) {
  const std::string tree = xv::Run("xwininfo -root -tree 2>/dev/null");
  const size_t at = tree.find("\"" + title + "\": (");
  if (at == std::string::npos) return 0;
  // The window's id stands before the title on the same line, so the search goes back to the
  // line's start and takes the first "0x" from there.
  const size_t line = tree.rfind('\n', at);
  const size_t start = tree.find("0x", line == std::string::npos ? 0 : line);
  // An id found beyond the title belongs to a later line and counts as no window. strtoull accepts
  // the 0x prefix and stops at the space after the digits.
  return start == std::string::npos || start > at ? 0 : std::strtoull(tree.c_str() + start, nullptr, 16);
}

}  // namespace

// ---- Folder --------------------------------------------------------------------------------------

GameSession::GameSession(const fs::path& scratch) : scratch_(scratch), folder_(scratch / "game") {
  // The session works on its own copy, so files the game or a test writes never reach the original
  // folder.
  fs::copy(GAME_FOLDER, folder_, fs::copy_options::recursive);
  const qim::Bitmap sheet = qim::LoadJPEG((folder_ / "ancient").string());
  // Kinds run row by row through the sheet: kind 11 gives 10 % 9 = 1 and 10 / 9 = 1, the second
  // tile of the second row. A sheet that did not load leaves tiles_ empty, and Start then refuses.
  for (int32_t kind = 1; kind <= kKinds && !qim::BitmapIsEmpty(sheet); ++kind) {
    const int32_t x0 = ((kind - 1) % kSheetColumns) * kTileWidth;
    const int32_t y0 = ((kind - 1) / kSheetColumns) * kTileHeight;
    std::vector<uint32_t> tile;
    for (int32_t y = 0; y < kTileHeight; ++y) {
      for (int32_t x = 0; x < kTileWidth; ++x) tile.push_back(sheet.pixels[(y0 + y) * sheet.width + x0 + x]);
    }
    tiles_.push_back(std::move(tile));
  }
  const std::string audio = (scratch_ / "audio.raw").string();
  // Opened for reading and writing, the pipe does not wait for the game to open its end, and it
  // sees no end of file when the game closes it.
  if (mkfifo(audio.c_str(), 0600) == 0) audio_pipe_ = open(audio.c_str(), O_RDWR | O_NONBLOCK);
  if (audio_pipe_ < 0) return;
  // The pipe has to be drained all the time, because a full one would hold up the game's audio
  // output. The thread uses this object's members, so it must be joined before they go.
  audio_reader_ = std::thread([this] {
    char buffer[65536];
    while (!stop_audio_) {
      pollfd ready{audio_pipe_, POLLIN, 0};
      // The 50 ms limit lets the loop look at stop_audio_ again even when no sound arrives;
      // without it the destructor could wait forever in join.
      if (poll(&ready, 1, 50) <= 0) continue;
      const ssize_t got = read(audio_pipe_, buffer, sizeof buffer);
      if (got <= 0) continue;
      // Held only for the append, not while waiting for data, so AudioBytes and Audio are not kept
      // waiting by a silent pipe.
      const std::lock_guard<std::mutex> hold(audio_lock_);
      audio_.append(buffer, static_cast<size_t>(got));
    }
  });
}

GameSession::~GameSession() {
  if (pid_ > 0) {
    // SIGKILL cannot be ignored, so the waitpid that follows is sure to end, and it leaves no
    // zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  stop_audio_ = true;
  // Joined before the pipe is closed, so the thread never polls a descriptor that is gone or has
  // been given to another file.
  if (audio_reader_.joinable()) audio_reader_.join();
  if (audio_pipe_ >= 0) close(audio_pipe_);
}

void GameSession::WriteFile(const std::string& name, const std::string& content) const {
  std::ofstream(folder_ / name, std::ios::binary) << content;
}

std::string GameSession::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string; HasFile tells a missing file from an
  // empty one.
  std::ifstream in(folder_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool GameSession::HasFile(const std::string& name) const { return fs::exists(folder_ / name); }

std::string GameSession::Log() const {
  std::ifstream in(scratch_ / "log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Program -------------------------------------------------------------------------------------

bool GameSession::Start() {
  if (tiles_.size() != kKinds || audio_pipe_ < 0) return false;
  const std::string audio = (scratch_ / "audio.raw").string();
  const std::string log = (scratch_ / "log").string();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The game is killed when the thread that started it ends, so a test run that dies early
    // leaves no game on the screen. The setting survives execl.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // _exit leaves the child without running the exit handlers or flushing the buffers it
    // inherited from the test process.
    if (chdir(folder_.c_str()) != 0) _exit(126);
    // SDL's disk driver writes the raw samples to the named file instead of a device, here the
    // pipe that the reader thread drains.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    // Opening stdout with "w" empties the log of an earlier start; stderr then joins the same file
    // with "a" so that it does not empty it again.
    if (std::freopen(log.c_str(), "w", stdout) == nullptr || std::freopen(log.c_str(), "a", stderr) == nullptr) {
      _exit(126);
    }
    execl(VELMORA_PROGRAM, VELMORA_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  // Success means only that the child was forked. A folder, log or program that cannot be opened
  // shows later, as exit code 126 or 127 from WaitForExit.
  pid_ = child;
  return true;
}

bool GameSession::Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

bool GameSession::LoadShownBoard(const Board& saved) {
  xv::Shot shot;
  if (!Shot(shot)) return false;
  const std::vector<Rect> buttons = Buttons(shot);
  // Buttons come from left to right, and the one to click is the fourth, so fewer than four means
  // the screen is not ready for this.
  if (buttons.size() < 4) return false;
  ClickAt(buttons[3].MidX(), buttons[3].MidY());
  return xv::WaitUntil([&] { return Shot(shot) && ReadBoard(shot) == saved; }, 10000);
}

bool GameSession::WaitForExit(int& code) {
  int status = 0;
  const bool ended = xv::WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 20000);
  if (!ended) return false;
  // The child is collected now and its number may be used again by the system, so the destructor
  // must not signal it.
  pid_ = 0;
  // A program ended by a signal reports 128 plus the signal's number, as shells do: SIGKILL,
  // number 9, gives 137.
  code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool GameSession::WaitForBoard(Board& board) {
  const bool shown = xv::WaitUntil(
      [&] {
        xv::Shot shot;
        if (!Shot(shot)) return false;
        // The caller's board is overwritten at each try, so after a failure it holds the last
        // reading, unknown cells included.
        board = ReadBoard(shot);
        for (int32_t cell : board) {
          if (cell == kUnknown) return false;
        }
        return !Buttons(shot).empty();
      },
      30000);
  if (!shown) {
    xv::Shot shot;
    Shot(shot);
    std::fprintf(stderr, "board not shown: %zu buttons, cells:", Buttons(shot).size());
    for (int32_t cell : ReadBoard(shot)) std::fprintf(stderr, " %d", cell);
    std::fprintf(stderr, "\n");
  }
  return shown;
}

// ---- Screen --------------------------------------------------------------------------------------

bool GameSession::Shot(xv::Shot& shot) const { return xv::Screenshot(shot); }

xv::Shot GameSession::Shot() const {
  xv::Shot taken;
  // A failed screenshot marks the test as failed but does not stop it; the caller still gets a
  // Shot.
  EXPECT_TRUE(Shot(taken)) << "no screenshot";
  return taken;
}

// A cell's picture is compared with each tile of the sheet at the sheet's own place and one pixel
// either way, so that where exactly the game cuts its tiles from the sheet does not matter.
Board GameSession::ReadBoard(const xv::Shot& shot, std::vector<bool>* exact) const {
  Board board(kColumns * kRows, kUnknown);
  // The flags stay false for empty and unknown cells; only a recognised tile can turn its flag
  // true.
  if (exact != nullptr) exact->assign(board.size(), false);
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      const int32_t x0 = kBoardX + (column - 1) * kTileWidth;
      const int32_t y0 = kBoardY + (row - 1) * kTileHeight;
      const uint32_t first = shot.At(x0 + kInset, y0 + kInset);
      bool uniform = true;
      for (int32_t y = kInset; y < kTileHeight - kInset; y += kSampleStep) {
        for (int32_t x = kInset; x < kTileWidth - kInset; x += kSampleStep) {
          // One colour at every sample point means no tile lies here, and the cell reads 0.
          uniform = uniform && shot.At(x0 + x, y0 + y) == first;
        }
      }
      int32_t& cell = At(board, column, row);
      if (uniform) {
        cell = 0;
        continue;
      }
      int64_t best_error = INT64_MAX;
      int32_t best_dx = 0;
      int32_t best_dy = 0;
      int32_t samples = 0;
      for (int32_t y = kInset; y < kTileHeight - kInset; y += kSampleStep) {
        // Counted with the same loops as the comparison, so the limit below stays right when the
        // inset or step changes.
        for (int32_t x = kInset; x < kTileWidth - kInset; x += kSampleStep) ++samples;
      }
      for (size_t k = 0; k < tiles_.size(); ++k) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
          for (int32_t dx = -1; dx <= 1; ++dx) {
            int64_t error = 0;
            // The error can only grow, so a candidate that already reaches the best one is dropped
            // at the next row. The inset also keeps y + dy and x + dx inside the tile.
            for (int32_t y = kInset; y < kTileHeight - kInset && error < best_error; y += kSampleStep) {
              for (int32_t x = kInset; x < kTileWidth - kInset; x += kSampleStep) {
                error += Difference(shot.At(x0 + x, y0 + y), tiles_[k][(y + dy) * kTileWidth + x + dx]);
              }
            }
            if (error < best_error) {
              best_error = error;
              cell = static_cast<int32_t>(k) + 1;
              best_dx = dx;
              best_dy = dy;
            }
          }
        }
      }
      // Even the nearest tile must be close enough: with 100 samples the summed error has to stay
      // below 8 * 3 * 100 = 2400, otherwise something else covers the cell.
      if (best_error >= static_cast<int64_t>(kTileError) * 3 * samples) {
        cell = kUnknown;
        continue;
      }
      if (exact == nullptr) continue;
      // The red mark lies 5 to 8 pixels inside the cell: the ring there must be the tile's own.
      int32_t off = 0;
      // Every pixel is checked here, not every third. The margins leave room for the shift of one
      // pixel found above, so the index stays within the tile.
      for (int32_t y = 2; y < kTileHeight - 3; ++y) {
        for (int32_t x = 2; x < kTileWidth - 3; ++x) {
          const uint32_t tile = tiles_[cell - 1][(y + best_dy) * kTileWidth + x + best_dx];
          // A pixel is off when its three channels differ by more than 120 together. Up to 19 such
          // pixels are tolerated before the cell no longer counts as exact.
          off += Difference(shot.At(x0 + x, y0 + y), tile) > 120 ? 1 : 0;
        }
      }
      (*exact)[(row - 1) * kColumns + (column - 1)] = off < 20;
    }
  }
  return board;
}

std::vector<Rect> GameSession::Buttons(const xv::Shot& shot) {
  std::vector<Rect> buttons;
  // A single pixel row through the buttons is enough: each unbroken run that differs from the
  // colour left of the board is a candidate.
  const int32_t y = kButtonY + 11;
  const uint32_t background = shot.At(kBoardX - 6, y);
  for (int32_t x = kBoardX - 5; x < 1000;) {
    if (shot.At(x, y) == background) {
      ++x;
      continue;
    }
    int32_t end = x;
    while (end + 1 < 1000 && shot.At(end + 1, y) != background) ++end;
    // Short runs are dropped: one from 100 to 119 is too narrow, one from 100 to 120 is kept. The
    // right edge stored is the last pixel of the run, not the one after it.
    if (end - x >= 20) buttons.push_back({x, kButtonY, end, kButtonY + 22});
    x = end + 1;
  }
  return buttons;
}

bool GameSession::SavePng(const std::string& path) const {
  // Taken from the screen, so that a message box over the window shows too.
  if (WindowWithTitle(kTitle) == 0) return false;
  xv::Run("import -window root -crop 1000x760+0+0 +repage " + Quote(path) + " 2>/dev/null");
  return fs::exists(path);
}

// ---- Input ---------------------------------------------------------------------------------------

void GameSession::Xdo(const std::string& commands) { xv::Run("xdotool " + commands); }

// The pointer comes to rest first, so that the game's step sees it still before the press, and the
// button stays down a moment: a poll that reads the button cell then finds the press, not the release.
void GameSession::ClickAt(int32_t x, int32_t y) {
  // The whole click is one xdotool command, so the pauses between its steps are not stretched by
  // starting new processes.
  Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) +
      " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1 sleep 0.1");
}

void GameSession::ClickCell(int32_t column, int32_t row) {
  // Columns and rows count from 1; the click lands in the middle of the cell.
  ClickAt(kBoardX + (column - 1) * kTileWidth + kTileWidth / 2, kBoardY + (row - 1) * kTileHeight + kTileHeight / 2);
}

void GameSession::Key(const std::string& key) { Xdo("key " + key + " sleep 0.1"); }

// The game draws its boxes inside its own window and names the one it shows in a property of
// that window; a box before the window exists is the window system's, a window of its own.
bool GameSession::MessageBoxShown(const std::string& caption) {
  const uint64_t game = WindowWithTitle(kTitle);
  if (game == 0) return WindowWithTitle(caption) != 0;
  const std::string shown = xv::Run("xprop -id " + std::to_string(game) + " _TAVIXUNIT_MESSAGE_BOX 2>/dev/null");
  // The quotes on both sides make the whole caption match, not a part of a longer one. Without the
  // property no such text is printed, and the answer is false.
  return shown.find("= \"" + caption + "\"") != std::string::npos;
}

bool GameSession::GameHasFocus() {
  const uint64_t game = WindowWithTitle(kTitle);
  // xdotool prints the window id in decimal, while the window tree gives it in hexadecimal; both
  // are compared as numbers.
  return game != 0 && std::strtoull(xv::Run("xdotool getwindowfocus").c_str(), nullptr, 10) == game;
}

// The key goes where the keyboard focus is, as a player's does: the game's window keeps it while
// its box is up.
bool GameSession::AnswerMessageBox(const std::string& caption, const std::string& key) {
  if (!xv::WaitUntil([&] { return MessageBoxShown(caption); }, 15000)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Xdo("key " + key);
  // Success means the box has gone, not merely that the key was sent.
  return xv::WaitUntil([&] { return !MessageBoxShown(caption); }, 10000);
}

// ---- Sound ---------------------------------------------------------------------------------------

size_t GameSession::AudioBytes() const {
  const std::lock_guard<std::mutex> hold(audio_lock_);
  return audio_.size();
}

std::string GameSession::Audio() const {
  const std::lock_guard<std::mutex> hold(audio_lock_);
  // Returned as a copy, so the caller can go through it while the reader thread keeps appending.
  return audio_;
}

int32_t GameSession::SoundsSince(size_t from) const {
  const std::string bytes = Audio();
  int32_t sounds = 0;
  // Starts as if a full gap had passed, so a sound that is already loud in the first frame counts.
  int64_t quiet = kGapFrames;  // frames since the last loud one
  // The start is rounded down to a whole frame, 4099 to 4096, or the channels and bytes would be
  // mixed up. An incomplete frame at the end is left out.
  for (size_t at = from - from % kFrameBytes; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
    bool loud = false;
    for (size_t channel = 0; channel < 2; ++channel) {
      const auto low = static_cast<uint8_t>(bytes[at + 2 * channel]);
      const auto high = static_cast<uint8_t>(bytes[at + 2 * channel + 1]);
      // The low byte comes first, and the cast restores the sign: 0x18 0xFC becomes 0xFC18, which
      // is -1000.
      const int32_t sample = static_cast<int16_t>(low | (high << 8));
      loud = loud || sample > kLoud || sample < -kLoud;
    }
    // After a loud frame, 2204 quiet frames still belong to the same sound; from 2205 on, the next
    // loud frame starts a new one.
    if (loud && quiet >= kGapFrames) ++sounds;
    quiet = loud ? 0 : quiet + 1;
  }
  return sounds;
}

// Silent: the last tenth of a second written is quiet, or nothing more comes (the device closed).
bool GameSession::WaitForSilence() const {
  constexpr size_t kTenth = 44100 / 10 * kFrameBytes;
  size_t before = AudioBytes();
  for (int32_t waited = 0; waited < 15000; waited += 300) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t now = AudioBytes();
    // A session that has written no sound at all passes at the first look, since both sizes are 0.
    if (now == before || (now > kTenth && SoundsSince(now - kTenth) == 0)) return true;
    before = now;
  }
  return false;
}

// ---- Boards --------------------------------------------------------------------------------------

bool FindPair(const Board& board, int32_t& c1, int32_t& r1, int32_t& c2, int32_t& r2) {
  // PairAllowed takes only positions, so the board is first copied into the rules' own cells,
  // replacing what was there.
  velmora::ClearBoard();
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      velmora::SetCell(column, row, static_cast<uint8_t>(At(board, column, row)));
    }
  }
  for (int32_t a = 0; a < kColumns * kRows; ++a) {
    for (int32_t b = a + 1; b < kColumns * kRows; ++b) {
      // Empty cells are skipped and only equal kinds go on to the rules.
      if (board[a] < 1 || board[a] != board[b]) continue;
      // Turns the index into a column and row from 1: index kColumns is column 1 of row 2.
      c1 = a % kColumns + 1;
      r1 = a / kColumns + 1;
      c2 = b % kColumns + 1;
      r2 = b / kColumns + 1;
      // Both orders are asked, but the pair is always returned with the earlier cell first. When
      // nothing fits, the outputs may hold the last pair tried.
      if (velmora::PairAllowed(c1, r1, c2, r2) || velmora::PairAllowed(c2, r2, c1, r1)) return true;
    }
  }
  return false;
}

std::string SavedGameText(const Board& board) {
  std::string text;
  // One number to a line, row by row: cells 0 and 12 become "0\r\n12\r\n".
  for (int32_t cell : board) text += std::to_string(cell) + "\r\n";
  return text;
}

Board ParseSavedGame(const std::string& text) {
  Board board;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    // atoi stops at the carriage return, so both line endings are read. A last line without a
    // newline still counts, and a newline at the very end adds no extra cell.
    board.push_back(std::atoi(text.substr(at, end - at).c_str()));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return board;
}

}  // namespace velmora_e2e
