// The drawing state shared by the drawing operations.

#include "platform/draw.h"
#include "platform/internal.h"

namespace tavixunit {
namespace {

struct State {
  int32_t line_width = 1;
  uint32_t draw_colour = 0;
  uint32_t text_colour = MakeColour(255, 255, 255);
  uint32_t background_colour = 0;
  int32_t background_mode = 1;
  int32_t cursor_x = 0;
  int32_t cursor_y = 0;
};

State state;

}  // namespace

void ResetDrawingState() {
  state = State{};
  internal::SetClipLimit({}, true);
}

}  // namespace tavixunit
