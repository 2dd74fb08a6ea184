// Shared by the picture store fuzzers: a private current folder for the files and logs, a load
// position taken from the first four bytes (so pictures land at the memory's edges too), and the
// table invariants checked after every input. Nothing here writes a log: the table is emptied
// before it fills and every lookup hits the picture just registered.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "picture/store.h"
#include "platform/errors.h"
#include "platform/testing.h"

namespace qim::fuzzing {

// Whatever the bytes, the store reports through its own error path, in a box of its own, and
// never ends the program.
inline void CheckReport(const tavixunit::ErrorReport& report) {
  if (report.library != "qim" || report.caption.empty() || report.exit_code != tavixunit::kGoesOn) {
    std::fprintf(stderr, "unexpected report from %s: %s\n", report.library.c_str(), report.text.c_str());
    std::abort();
  }
  tavixunit::ShowErrorReport(report);
}

// Bytes 0-3 give a load position in -64..2431 x -64..1535; the rest is written to the file.
// Gives the path of the written file.
inline std::filesystem::path Prepare(const uint8_t* data, size_t size, const char* file) {
  tavixunit::testing::ResetHeadless();  // forgets the message boxes shown
  tavixunit::SetErrorHook(CheckReport);
  if (PictureCount() >= kMaxPictures) ResetPictureStore();
  if (size >= 4) {
    SetLoadPosition((data[0] | data[1] << 8) % 2496 - 64, (data[2] | data[3] << 8) % 1600 - 64);
    data += 4;
    size -= 4;
  }
  const std::filesystem::path path = fuzz_support::Folder() / file;
  fuzz_support::WriteInput(path, data, size);
  return path;
}

inline void CheckTable() {
  if (PictureCount() < 0 || PictureCount() > kMaxPictures || !PictureRecord(kTableSlots).name.empty()) {
    std::fprintf(stderr, "picture table broken: count %d\n", PictureCount());
    std::abort();
  }
  for (int32_t i = 2; i <= PictureCount(); ++i) {
    if (PictureRecord(i - 1).name > PictureRecord(i).name) {
      std::fprintf(stderr, "picture table out of order at slot %d\n", i);
      std::abort();
    }
  }
}

}  // namespace qim::fuzzing
