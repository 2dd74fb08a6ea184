// Odds and ends of the layer: system metrics, the beep, the console, the version and About
// box, the open-file dialog and the elevation manifest.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

constexpr const char* kUnitVersion = "0.923";

struct State {
  ProgramIdentity identity;
};
State state;

}  // namespace

void SetProgramIdentity(const ProgramIdentity& identity) { state.identity = identity; }
const ProgramIdentity& CurrentProgramIdentity() { return state.identity; }
void ResetProgramIdentity() { state = State{}; }

// A machine that runs this layer is never one the window system would call slow, and this
// system has no fail-safe boot that a program can see: both answer "no" (0).
int32_t SlowMachine() { return 0; }
int32_t CleanBoot() { return 0; }

// There is no speaker to tune: the terminal bell rings, and the call takes its duration as the
// window system's beep does.
void PlayBeep(int32_t /*frequency*/, int32_t duration) {
  std::fputc('\a', stdout);
  std::fflush(stdout);
  Pause(duration);
}

// Detaching from the console means no longer writing to or reading from the terminal: the
// standard streams that are terminals go to /dev/null. A program with no terminal has no
// console to leave, which fails as it does on the window system.
void FreeConsoleWindow() {
  bool freed = false;
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd >= 0) {
    for (int fd : std::array<int, 3>{0, 1, 2}) {
      if (isatty(fd) == 1) {
        if (fd != 0) std::fflush(fd == 1 ? stdout : stderr);
        freed = dup2(null_fd, fd) == fd || freed;
      }
    }
    close(null_fd);
  }
  if (!freed) {
    ReportError(
        {"tavixunit", LibraryText("Tavix`s Graphic System Error"), LibraryText("Could not free console !"), "!", ""});
  }
}

std::string UnitVersion() { return kUnitVersion; }

void ShowAbout() {
  const ProgramIdentity& who = state.identity;
  // TRANSLATORS: the About box's first words; {0} is a version number such as 2.0.
  std::string text = FillIn(LibraryText("Using tavixunit version {0}"), {kUnitVersion});
  // TRANSLATORS: follows "Using tavixunit version {0}"; {0} is the program's author.
  if (!who.author.empty()) text += FillIn(LibraryText(" made by {0}"), {who.author});
  // TRANSLATORS: the About box's second line; {0} is an e-mail or web address.
  if (!who.contact.empty()) text += FillIn(LibraryText("\nContact: {0}"), {who.contact});
  ShowMessageBox("Tavix`s Unit", text, "OK", "", "SYSTEM");
}

// There is no open-file dialog here: the unfinished dialog's notice is shown, the dialog
// counts as closed without a choice, so the name is empty and its error state is none of the
// named ones.
void OpenFileDialog() {
  ReportError({"tavixunit", "Tavixunit ", LibraryText("Function not implemented fully yet !"), "", ""});
  if (!MainWindowExists()) return;
  WriteCentredLine("");
  WriteCentredLine("????????");
}

// Only Windows 6 and newer read a manifest beside the program; on this system there is nothing
// to write.
void WriteElevationManifest(const std::string& /*program_file*/) {}

}  // namespace tavixunit
