// The one way a library reports an error: a report through a hook the program may replace. The
// default shows the library's box (or writes its line to standard error); a report that ends the
// program ends it after the hook, with the report's exit code, whatever the hook did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tavixunit {

constexpr int32_t kGoesOn = -1;  // the program goes on after the report

struct ErrorReport {
  std::string library;  // "tavixunit", "qim" or "tavixgui"
  std::string caption;  // the box's caption; "" for a line on standard error only
  std::string text;     // the box's text, or the line
  std::string icon;     // the box's icon, as ShowMessageBox takes it
  std::string style;    // the box's style, as ShowMessageBox takes it
  int32_t exit_code = kGoesOn;
};

using ErrorHook = std::function<void(const ErrorReport&)>;
void SetErrorHook(ErrorHook hook);                // empty: the default again
void ShowErrorReport(const ErrorReport& report);  // the default: an "OK" box, or the line on standard error
// Hands the report to the hook; ends the program when the report says so.
void ReportError(const ErrorReport& report);
[[noreturn]] void ReportFatalError(const ErrorReport& report);  // a report with an exit code
void ResetErrorHook();                                          // the default hook (program start)

}  // namespace tavixunit
