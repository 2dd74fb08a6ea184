// Clocks and pauses. Time goes through the backend so that tests run on a virtual clock.

#include "platform/backend.h"
#include "platform/services.h"

namespace tavixunit {

void Pause(int32_t ms) { backend::Sleep(ms); }

uint32_t TickCount() { return backend::TickCount(); }

}  // namespace tavixunit
