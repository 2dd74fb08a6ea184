// The window procedure and the polled input cells.

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

struct State {
  int32_t pending_key = kNoKey;
  int32_t last_key = 0;
  int32_t buttons[4] = {kNothingNew, kNothingNew, kNothingNew, kNothingNew};
  int32_t wheel = kNothingNew;
  int32_t last_wheel = 0;
  std::string language;
};

State state;

}  // namespace

void SetCursorShape(const std::string& name) {
  (void)name;
  backend::SetSystemCursor(backend::SystemCursor::kArrow);
}

namespace internal {

void ResetInputState() { state = State{}; }

void WindowProcedure(const backend::Event& event) { (void)event; }

}  // namespace internal
}  // namespace tavixunit
