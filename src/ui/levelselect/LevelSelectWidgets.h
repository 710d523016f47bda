#pragma once

#include <string>

#include <glm/glm.hpp>

#include "ui/Theme.h"
#include "ui/levelselect/WorldSelectLook.h"

namespace jelly {

class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui

// The pieces the level-select screens are made of.
class LevelSelectWidgets {
 public:
  // A screen under `root`: the world's sky behind, a camera to draw it, and a canvas named
  // `canvasName` over it, whose element is returned.
  static ui::RectTransform& Screen(GameObject& root, const WorldSelectLook& look,
                                   const std::string& canvasName);
  // Anchors, pivot and size of `object`'s element, placed at `position`.
  static ui::RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 pivot,
                                  glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  // A picture that keeps its shape and lets touches through, centred in `parent`.
  static ui::Image& Icon(ui::RectTransform& parent, const std::string& name,
                         const std::string& sprite, glm::vec4 color, float size);
  // A round button with an icon.
  static ui::Button& RoundButton(ui::RectTransform& parent, const std::string& name,
                                 const std::string& icon, glm::vec4 color,
                                 float size = Theme::kMinTarget);
  // A pill button with a translated label.
  static ui::Button& PillButton(ui::RectTransform& parent, const std::string& name,
                                const std::string& key, const std::string& authored,
                                glm::vec4 color, float width);
};

}  // namespace jelly
