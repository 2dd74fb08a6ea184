// The libraries' error reports and the hook they go through.

#include "platform/errors.h"

#include <cstdio>

#include "platform/folders.h"
#include "platform/services.h"

namespace tavixunit {
namespace {

struct State {
  ErrorHook hook;
};
State state;

}  // namespace

void SetErrorHook(ErrorHook hook) { state.hook = std::move(hook); }
void ResetErrorHook() { state = State{}; }

// Never consults the hook, so a hook can call this for the default display without recursing; an
// empty caption selects stderr.
void ShowErrorReport(const ErrorReport& report) {
  if (report.caption.empty()) {
    std::fprintf(stderr, "%s\n", report.text.c_str());
    std::fflush(stderr);
    return;
  }
  ShowMessageBox(report.caption, report.text, "OK", report.icon, report.style);
}

void ReportError(const ErrorReport& report) {
  if (state.hook) {
    state.hook(report);
  } else {
    ShowErrorReport(report);
  }
  // Runs after a hook too: a hook replaces only the display, and the report's exit code still
  // decides whether the program ends.
  if (report.exit_code != kGoesOn) EndProgram(report.exit_code);
}

void ReportFatalError(const ErrorReport& report) {
  ReportError(report);
  // A report marked kGoesOn passes through ReportError without ending the program, so it ends here
  // with kInputOutputErrorExit.
  EndProgram(report.exit_code == kGoesOn ? kInputOutputErrorExit : report.exit_code);
}

}  // namespace tavixunit
