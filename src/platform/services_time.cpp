// Clocks and pauses. Pauses and the tick count go through the backend so that tests run on a
// virtual clock; the date and time of day are the machine's local time.

#include <time.h>

#include "platform/backend.h"
#include "platform/services.h"

namespace tavixunit {
namespace {

// Broken-down local time now, with the milliseconds of the current second.
bool LocalNow(tm& parts, int32_t& milliseconds) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  milliseconds = static_cast<int32_t>(now.tv_nsec / 1000000);
  return localtime_r(&now.tv_sec, &parts) != nullptr;
}

}  // namespace

void Pause(int32_t ms) { backend::Sleep(ms); }

uint32_t TickCount() { return backend::TickCount(); }

// Day of the week counts from Sunday = 0, months from January = 1, as the window system does.
Date CurrentDate() {
  tm parts{};
  int32_t milliseconds = 0;
  if (!LocalNow(parts, milliseconds)) return {};
  return {static_cast<int16_t>(parts.tm_mday), static_cast<int16_t>(parts.tm_wday),
          static_cast<int16_t>(parts.tm_mon + 1), static_cast<int16_t>(parts.tm_year + 1900)};
}

TimeOfDay CurrentTime() {
  tm parts{};
  int32_t milliseconds = 0;
  if (!LocalNow(parts, milliseconds)) return {};
  // A leap second would read 60; the window system's clock never shows one.
  return {static_cast<int16_t>(parts.tm_hour), static_cast<int16_t>(parts.tm_min),
          static_cast<int16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec), static_cast<int16_t>(milliseconds)};
}

}  // namespace tavixunit
