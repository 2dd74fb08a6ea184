// The generated game folder (its Resources/ with skin1, skin2 and Pointers/), written once per
// test program into a temporary folder that the tests read from.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "gamedata/generate.h"

namespace velmora_test {

class GeneratedGameFolder {
 public:
  static const std::string& Path() {
    static GeneratedGameFolder folder;
    return folder.path_;
  }
  static std::string Resources() { return Path() + "Resources/"; }

 private:
  GeneratedGameFolder() {
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-game-" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    gamedata::WriteGameFolder(dir.string());
    path_ = dir.string() + "/";
  }
  ~GeneratedGameFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  std::string path_;
};

}  // namespace velmora_test
