// LoadHallOfFame on arbitrary bytes written as "highscores.ini" in a folder of its own (the Hall of
// Fame is always read from the current folder), then a save and a second load of what was saved.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "halloffame/halloffame.h"
#include "halloffame/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora_test::ResetAll<velmora_test::Layer::kHallOfFame>();
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(fuzz_support::Folder());
  fuzz_support::WriteInput(halloffame::kHallOfFameFile, data, size);
  halloffame::LoadHallOfFame();
  std::array<halloffame::Entry, halloffame::kSlots> loaded;
  for (int32_t slot = 1; slot <= halloffame::kSlots; ++slot) {
    loaded[slot - 1] = halloffame::SlotEntry(slot);
    halloffame::TimeText(loaded[slot - 1].time);
  }
  const int32_t count = halloffame::EntryCount();
  const std::string last_name = halloffame::LastName();
  halloffame::QualifyingRank(12345);
  halloffame::SaveHallOfFame();
  halloffame::LoadHallOfFame();
  // What was loaded survives a save: every entry in its slot with its time, names and mottos at
  // most shortened, the last name likewise.
  auto starts = [](const std::string& whole, const std::string& part) {
    return whole.compare(0, part.size(), part) == 0;
  };
  for (int32_t slot = 1; slot <= halloffame::kSlots; ++slot) {
    const halloffame::Entry& before = loaded[slot - 1];
    const halloffame::Entry& after = halloffame::SlotEntry(slot);
    if (before.name.empty() != after.name.empty()) __builtin_trap();
    if (before.name.empty()) continue;
    if (after.time != before.time || !starts(before.name, after.name) || !starts(before.motto, after.motto)) {
      __builtin_trap();
    }
  }
  if (!starts(last_name, halloffame::LastName()) || halloffame::EntryCount() > count) __builtin_trap();
  std::filesystem::current_path(home);
  return 0;
}
