#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "localisation/Resources.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/ClipStage.h"

namespace jelly {

class LevelManager;
class World;

// The house reward clips: a campaign level from "clips/" built in a world of its own and played
// live from its stored solution, one swipe after the other once the stage rests, with the
// level's sounds through the game's audio. The clips take turns.
class HouseClipStage final : public ClipStage {
 public:
  // Waited out before the first swipe, as a player would; later ones follow when the stage
  // rests.
  static constexpr float kFirstSwipe = 0.6f;
  static constexpr int kSwipeFrames = 6;

  // `game` gives the sound and the platform services; it must outlive the clips.
  HouseClipStage(World& game, Resources resources);
  ~HouseClipStage() override;

  bool Load() override;
  void Step(float dt, glm::ivec2 size) override;
  World* stageWorld() override;
  Camera* camera() override;
  void Unload() override;

  // The clip files found, in the order they play.
  const std::vector<std::filesystem::path>& clips() const { return clips_; }
  // Swipes of the loaded clip still to come.
  std::size_t swipesLeft() const;

 private:
  struct Clip;

  World& game_;
  Resources resources_;
  std::vector<std::filesystem::path> clips_;
  std::size_t next_ = 0;
  std::unique_ptr<Clip> clip_;
};

}  // namespace jelly
