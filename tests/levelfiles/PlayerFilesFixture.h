#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/FixedWallClock.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

namespace jelly::test {

// A game world whose platform has a fresh data folder (removed afterwards), settings, and a
// clock that only moves when told. The log is muted and keeps every line.
class PlayerFilesTest : public ::testing::Test {
 protected:
  PlayerFilesTest() : folder_(MakeFolder()), files_(folder_) { Restart(); }
  ~PlayerFilesTest() override { std::filesystem::remove_all(folder_); }

  // A new world on the same data folder, as when the game is started again.
  void Restart() {
    settings_.reset();
    world_ = std::make_unique<World>();
    world_->log().SetEcho(false);
    world_->log().StartCapture();
    settings_ = std::make_unique<Settings>(files_, world_->log());
    auto& services = world_->context().Get<PlatformServices>();
    services.files = &files_;
    services.settings = settings_.get();
    services.clock = &clock_;
  }

  World& world() { return *world_; }
  Log& log() { return world_->log(); }

  std::vector<std::uint8_t> Bytes(std::string_view path) {
    return files_.ReadBytes(path, log()).value_or(std::vector<std::uint8_t>{});
  }
  void Put(std::string_view path, std::string_view contents) {
    const auto slash = path.rfind('/');
    if (slash != std::string_view::npos) {
      ASSERT_TRUE(files_.CreateFolder(path.substr(0, slash), log()));
    }
    ASSERT_TRUE(files_.WriteText(path, contents, log()));
  }
  bool Exists(std::string_view path) { return files_.Exists(path, log()); }
  bool LoggedAt(LogLevel level) const {
    for (const auto& line : world_->log().Captured()) {
      if (line.level == level) {
        return true;
      }
    }
    return false;
  }

  std::filesystem::path folder_;
  FileSystem files_;
  FixedWallClock clock_{LocalDateTime{2026, 12, 23, 10, 0, 0, 0}};
  std::unique_ptr<World> world_;
  std::unique_ptr<Settings> settings_;

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jelly-files-XXXXXX");
    return ::mkdtemp(pattern.data());
  }
};

// What a damaged file of any kind may hold, beside the kind's own wrong-but-valid contents.
struct DamagedContents {
  const char* what;
  std::string bytes;
};

// `valid` is a good file of the kind, so the truncated cases cut a real stream short.
inline std::vector<DamagedContents> DamagedFiles(const std::vector<std::uint8_t>& valid) {
  const std::string whole(valid.begin(), valid.end());
  return {
      {"empty", ""},
      {"one byte", whole.substr(0, 1)},
      {"truncated to half", whole.substr(0, whole.size() / 2)},
      {"missing its end record", whole.substr(0, whole.size() - 1)},
      {"not a stream", "{\"quantity\":9}"},
      {"a huge string length",
       std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00"
                   "\x00\x00\x00\x00\x06\x03\x00\x00\x00\xff\xff\xff\xff\x07",
                   27)},
  };
}

}  // namespace jelly::test
