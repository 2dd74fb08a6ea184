// A private X server for the window tests and the window benchmark: Xvfb on a free display
// number, started once per process and stopped when the process ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::xvfb {

bool Start();                                 // false when Xvfb is missing or will not start
void SetScreen(const std::string& geometry);  // before Start: "WxHxDepth" (1280x1024x24 unless set)
std::string Run(const std::string& command);  // a shell command on our display; its standard output
bool HaveTool(const std::string& program);    // whether a program is on the PATH

// The root window as 0x00RRGGBB pixels (taken with ImageMagick's import).
struct Shot {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int32_t x, int32_t y) const;
};
bool Screenshot(Shot& shot);

// The X window id of the top-level window with this title (xwininfo), 0 when none.
uint64_t WindowId(const std::string& title);

// Polls `done` every 5 ms for up to `ms` milliseconds; whether it came true.
template <typename Done>
bool WaitUntil(Done done, int32_t ms = 3000);
bool WaitUntilImpl(bool (*check)(void*), void* context, int32_t ms);

template <typename Done>
bool WaitUntil(Done done, int32_t ms) {
  return WaitUntilImpl([](void* c) { return (*static_cast<Done*>(c))(); }, &done, ms);
}

}  // namespace velmora::xvfb
