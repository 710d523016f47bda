#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class Camera;
class GameObject;

// The editor's background themes: each shows its own backdrop, sets the ambient light of the
// stage and, for most, the camera's clear colour.
class ChangeBGRealTime : public Component {
 public:
  struct Backgrounds {
    GameObject* editorBG = nullptr;
    GameObject* purpleBG = nullptr;
    GameObject* purpleImage = nullptr;
    GameObject* matrixBG = nullptr;
    GameObject* whiteBG = nullptr;
  };

  ChangeBGRealTime(Camera* mainCamera, const Backgrounds& backgrounds)
      : mainCamera(mainCamera), backgrounds(backgrounds) {}

  void EditorMode();
  void PurpleHazeMode();
  void MatrixMode();
  void WhitePalaceMode();

 private:
  struct Ambient {
    glm::vec3 sky;
    glm::vec3 equator;
    glm::vec3 ground;
  };
  struct Theme {
    GameObject* shown;
    GameObject* alsoShown;
    std::optional<Ambient> ambient;
    std::optional<glm::vec4> background;
  };
  void Apply(const Theme& theme);

  Camera* mainCamera;
  Backgrounds backgrounds;
};

}  // namespace jelly
