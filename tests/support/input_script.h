// Input scripted over time for headless tests: the actions run one per wait of the program under
// test (a still step's idle wait, a held button's poll, the screen saver's look), as a user acting
// while the program waits would. Once they are used up the waits run their time, and a program
// that keeps waiting for much longer fails the test instead of hanging it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/testing.h"

namespace velmora_test {

using Action = std::function<void()>;

class InputScript {
 public:
  ~InputScript() { Stop(); }

  void Run(std::vector<Action> actions) {
    actions_ = std::move(actions);
    next_ = 0;
    idle_after_ = 0;
    tavixunit::testing::SetIdleHandler([this] {
      if (next_ < actions_.size()) {
        actions_[next_++]();
      } else if (++idle_after_ > kIdleLimit) {
        throw std::runtime_error("the program kept waiting after the script ended");
      }
    });
  }
  bool Done() const { return next_ == actions_.size(); }
  static void Stop() { tavixunit::testing::SetIdleHandler(nullptr); }

 private:
  static constexpr int32_t kIdleLimit = 2000;
  std::vector<Action> actions_;
  size_t next_ = 0;
  int32_t idle_after_ = 0;
};

}  // namespace velmora_test
