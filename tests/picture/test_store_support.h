// Shared by the picture store tests: a fresh temporary current folder (the store writes its logs
// there and reads .qim files from there) and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "picture/qim_file.h"
#include "picture/store.h"
#include "platform/testing.h"

namespace qim::testing {

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every test starts with the store, the reader and the platform as at program start, in an empty
// current folder of its own.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tavixunit::testing::ResetHeadless();
    ResetStoreModule();
    ResetQimReader();
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("qim_test_" + std::to_string(::getpid()) + "_" + std::to_string(++folders_made_));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static inline int folders_made_ = 0;
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace qim::testing
