#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace jelly::test {

// A fresh folder per test, removed afterwards, and a muted log that keeps every line.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolderTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jelly-platform-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot create a temporary folder";
    }
    folder_ = pattern;
    log_.SetEcho(false);
    log_.StartCapture();
  }
  ~TempFolderTest() override { std::filesystem::remove_all(folder_); }

  bool Logged(LogLevel level) const {
    for (const auto& line : log_.Captured()) {
      if (line.level == level) {
        return true;
      }
    }
    return false;
  }

  std::filesystem::path folder_;
  Log log_;
};

}  // namespace jelly::test
