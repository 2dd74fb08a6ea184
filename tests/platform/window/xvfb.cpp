// Starts `Xvfb :N -screen 0 1280x1024x24 -noreset` on the first free N, points DISPLAY at it,
// and stops it when the process ends (or dies: the server gets SIGTERM with its parent).

#include "xvfb.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace velmora::xvfb {
namespace {

// Start tries both ends of this range, so 71 through 140 gives at most 70 candidates.
constexpr int kFirstDisplay = 71;
constexpr int kLastDisplay = 140;
constexpr int kStartWaitMs = 10000;

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string screen_geometry = "1280x1024x24";  // SetScreen changes it before the start

// pid stays 0 until Launch has seen the server's socket, so the destructor signals only a server
// that came up, and Start can read success from pid.
struct Server {
  pid_t pid = 0;
  int number = -1;
  bool tried = false;

  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }

  bool Launch(int n) {
    const std::string display = ":" + std::to_string(n);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      // The setting survives exec, so it also ends the server when this process dies without
      // running the destructor.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen_geometry.c_str(), "-noreset",
             static_cast<char*>(nullptr));
      // Reached only when exec fails. _exit skips the static destructors and stdio buffers copied
      // from the parent; the parent's waitpid then sees the child gone and Launch returns false.
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int waited = 0; waited < kStartWaitMs; waited += 20) {
      int status = 0;
      // Checked before the socket: if another server took number n first, its socket exists too,
      // and looking there first would take that server for ours.
      if (waitpid(child, &status, WNOHANG) == child) return false;  // it gave up (display taken)
      if (Exists(socket)) {
        pid = child;
        number = n;
        setenv("DISPLAY", display.c_str(), 1);
        // Give the server a moment to accept connections on its fresh socket.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After 500 rounds of 20 ms the child is ended and reaped, so Start can go on to the next
    // number with no process left over.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
  }
};

Server server;

}  // namespace

bool HaveTool(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

void SetScreen(const std::string& geometry) { screen_geometry = geometry; }

bool Start() {
  // One attempt per process: later calls repeat the first outcome, failure included.
  if (server.tried) return server.pid > 0;
  server.tried = true;
  if (!HaveTool("Xvfb")) return false;
  for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
    if (Exists("/tmp/.X" + std::to_string(n) + "-lock") || Exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
    if (server.Launch(n)) return true;
  }
  return false;
}

// Only standard output is collected and the exit status is dropped, so a command that could not
// run looks like one that printed nothing.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

uint32_t Shot::At(int32_t x, int32_t y) const {
  // Pixels keep their top byte zero, so this value cannot be mistaken for white, 0x00FFFFFF.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
  return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool Screenshot(Shot& shot) {
  const std::string path = "/tmp/velmora_shot_" + std::to_string(getpid()) + ".ppm";
  Run("import -window root -depth 8 ppm:" + path + " 2>/dev/null");
  std::ifstream in(path, std::ios::binary);
  // The open stream can still read the file after its name is removed, so no return below leaves
  // it behind.
  std::remove(path.c_str());
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) {
    return false;
  }
  // Skips exactly the one whitespace byte that ends the header; skipping more could swallow pixel
  // bytes.
  in.get();
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  // The caller's shot is changed only from here on, so a failed capture leaves it as it was.
  shot.width = width;
  shot.height = height;
  shot.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Bytes 10, 200, 10 become 0x000AC80A.
  for (size_t i = 0; i < shot.rgb.size(); ++i) {
    shot.rgb[i] =
        (static_cast<uint32_t>(bytes[3 * i]) << 16) | (static_cast<uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  }
  return true;
}

uint64_t WindowId(const std::string& title) {
  const std::string tree = Run("xwininfo -root -tree 2>/dev/null");
  const std::string quoted = "\"" + title + "\"";
  size_t at = tree.find(quoted);
  if (at == std::string::npos) return 0;
  const size_t line = tree.rfind('\n', at);
  const size_t start = tree.find("0x", line == std::string::npos ? 0 : line);
  // The id stands before the title on its line; a later 0x belongs to something else.
  if (start == std::string::npos || start > at) return 0;
  return std::strtoull(tree.c_str() + start, nullptr, 16);
}

bool WaitUntilImpl(bool (*check)(void*), void* context, int32_t ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (check(context)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A last look after the deadline, so a condition that came true during the final sleep counts,
  // and even 0 ms checks once.
  return check(context);
}

}  // namespace velmora::xvfb
