// Benchmarks that need the real skins and pictures run in a game folder written by the generator
// once per process in the temporary folder and removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "gamedata/generate.h"

namespace bench_support {

inline const std::filesystem::path& GeneratedGameFolder() {
  static const std::filesystem::path folder = [] {
    static std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    gamedata::WriteGameFolder(made.string());
    std::atexit([] {
      std::error_code error;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
      std::filesystem::remove_all(made, error);
    });
    return made;
  }();
  return folder;
}

// Makes the generated game folder the current folder.
inline void EnterGeneratedGameFolder() { std::filesystem::current_path(GeneratedGameFolder()); }

}  // namespace bench_support
