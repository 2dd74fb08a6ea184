// The game folder made once per test program: generating it takes a moment even in memory.
#pragma once

#include <map>
#include <string>

#include "gamedata/generate.h"

namespace gamedata::testing {

inline const std::map<std::string, Bytes>& GameFolder() {
  static const std::map<std::string, Bytes> files = [] {
    std::map<std::string, Bytes> by_path;
    for (GameFile& file : MakeGameFolder()) by_path.emplace(file.path, std::move(file.bytes));
    return by_path;
  }();
  return files;
}

inline const Bytes& GameFileBytes(const std::string& path) {
  static const Bytes none;
  const auto it = GameFolder().find(path);
  return it == GameFolder().end() ? none : it->second;
}

inline uint32_t Le16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
inline uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

}  // namespace gamedata::testing
