// The fast-text threshold, the GUI's setting 5, kept in a file of its own: the environment's
// settings read and write it here, and it must not bring the text memory's file operations along.
#include "gui/text/text_memory.h"

namespace tavixgui {

namespace {

struct State {
  int32_t fast_text_threshold = kDefaultFastTextThreshold;
};

State state;

}  // namespace

int32_t FastTextThreshold() { return state.fast_text_threshold; }

void SetFastTextThreshold(int32_t n) { state.fast_text_threshold = n; }

}  // namespace tavixgui
