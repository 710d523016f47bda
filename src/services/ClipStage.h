#pragma once

#include <glm/glm.hpp>

namespace jelly {

class Camera;
class World;

// The stage the house reward clip shows: a campaign level played live by the engine from a
// stored solution, in a world of its own, with its sounds. The game's screen draws it inside the
// clip's frame.
class ClipStage {
 public:
  virtual ~ClipStage() = default;
  // Builds the next clip; false (logged) when there is none to play.
  virtual bool Load() = 0;
  // One frame of the clip's world, `size` being the pixels it is drawn into.
  virtual void Step(float dt, glm::ivec2 size) = 0;
  // The clip's world and camera, while one is loaded.
  virtual World* stageWorld() = 0;
  virtual Camera* camera() = 0;
  // Lets the clip's world go.
  virtual void Unload() = 0;
};

}  // namespace jelly
