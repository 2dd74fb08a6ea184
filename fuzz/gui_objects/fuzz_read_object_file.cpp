// ReadObjectFile on arbitrary bytes in a folder of its own, then a write of what was read and a
// second read: the table never holds more than 255 objects and survives its own file whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "gui/objects/object_file.h"
#include "gui/objects/objects.h"
#include "platform/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavixunit::testing::ResetHeadless();
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(fuzz_support::Folder());
  fuzz_support::WriteInput("in.obj", data, size);
  tavixgui::ReadObjectFile("in.obj");
  const int32_t count = tavixgui::ObjectCount();
  if (count < 0 || count > tavixgui::kMaxObjects) __builtin_trap();
  for (int32_t slot = 1; slot <= count; ++slot) tavixgui::FindObject(tavixgui::ObjectSlot(slot).name);
  tavixgui::ObjectAt(10, 10);
  tavixgui::WriteObjectFile("out.obj");
  tavixgui::ReadObjectFile("out.obj");
  // Texts read from a line hold no line break, so the written file reads back to the same count.
  if (tavixgui::ObjectCount() != count) __builtin_trap();
  std::filesystem::current_path(home);
  return 0;
}
