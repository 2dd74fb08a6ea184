// The libraries' error reports caught for one test in place of their boxes and lines: the test
// reads what was reported, and the default hook is back afterwards.
#pragma once

#include <vector>

#include "platform/errors.h"

namespace velmora_test {

class CaughtReports {
 public:
  CaughtReports() {
    tavixunit::SetErrorHook([this](const tavixunit::ErrorReport& report) { reports_.push_back(report); });
  }
  ~CaughtReports() { tavixunit::ResetErrorHook(); }
  CaughtReports(const CaughtReports&) = delete;
  CaughtReports& operator=(const CaughtReports&) = delete;

  const std::vector<tavixunit::ErrorReport>& reports() const { return reports_; }
  void Clear() { reports_.clear(); }

 private:
  std::vector<tavixunit::ErrorReport> reports_;
};

}  // namespace velmora_test
