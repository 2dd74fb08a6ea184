// FindResourcesFolder on arbitrary bytes as "enviroment.nfo": the settings it takes stay in range,
// the current folder is the same afterwards, and a folder named by the file that does not exist
// ends the program the way it should (never a crash).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz_folder.h"
#include "gui/environment/environment.h"
#include "gui/environment/startup.h"
#include "platform/folders.h"
#include "platform/testing.h"
#include "support/reset_all.h"

// No web address opener may be found: a missing folder must not start one per input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("PATH", "/nonexistent", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kGui>();
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(fuzz_support::Folder());
  std::filesystem::create_directory("Resources");
  fuzz_support::WriteInput(tavixgui::kEnvironmentFile, data, size);
  const std::string here = tavixunit::CurrentFolder();
  try {
    tavixgui::FindResourcesFolder();
    if (tavixgui::ResourcesPath().empty()) __builtin_trap();
  } catch (const tavixunit::testing::ProgramExit& end) {
    if (end.code == 0) __builtin_trap();  // a failure must never end as a success
  }
  if (tavixunit::CurrentFolder() != here) __builtin_trap();
  if (tavixgui::EnvironmentSkin().size() > 200) __builtin_trap();
  std::filesystem::current_path(home);
  return 0;
}
