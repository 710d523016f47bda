#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DeviceInfo.h"
#include "platform/FileSystem.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"

namespace jelly {

class CampaignPictures;
class LocalAnalytics;
class World;

// The game around a world: the player's data folder with the settings, the clock and the
// device, the game's content, and every scene, ready to start at the splash or in a named
// screen. The windowed game and the headless scene runs both start here.
class GameSession {
 public:
  // `dataFolder` unset: a fresh folder of its own, removed with the session (screenshots and
  // tests never touch the player's files). Clock and device must outlive the session, and the
  // session the world.
  GameSession(World& world, std::optional<std::filesystem::path> dataFolder, const WallClock& clock,
              const DeviceInfo& device);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  // The splash, or with `scene` the base scene opening that screen at once; false (logged)
  // for a scene that does not exist.
  bool Start(const std::optional<std::string>& scene);
  // The start has reached its first screen and no fade runs.
  bool Settled() const;

  Settings& settings() { return *settings_; }
  const std::filesystem::path& dataFolder() const { return folder_; }

 private:
  World& world_;
  std::filesystem::path folder_;
  bool ownsFolder_ = false;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Settings> settings_;
  // The play statistics, kept in the data folder.
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<CampaignPictures> pictures_;
};

}  // namespace jelly
