#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class HorizontalScroll;
namespace ui {
class RectTransform;
}

// Lays a world's levels on a path that fits the screen: one gently waving row on a wide screen,
// and on a tall one (a phone held upright) a snake of four-level columns that fills the height.
// The list scrolls sideways either way. When the screen turns, the path is laid again with the
// same part of it in the centre.
class LevelPath final : public Component {
 public:
  // Wide: the step between levels and the wave of every other one.
  static constexpr float kSpacing = 190.0f;
  static constexpr float kWave = 34.0f;
  // Tall: levels a column, and the steps across and down.
  static constexpr int kColumnLevels = 4;
  static constexpr float kColumnSpacing = 210.0f;
  static constexpr float kRowSpacing = 196.0f;
  static constexpr float kTrackWidth = 18.0f;
  // How near the screen's edge the first and last levels may rest.
  static constexpr float kEdgeRoom = 150.0f;

  // Where level `level` (1 up) sits in the list.
  static glm::vec2 Place(int level, bool tall);

  // The level buttons in order, and one track piece for each step between two of them.
  std::vector<ui::RectTransform*> levels;
  std::vector<ui::RectTransform*> track;
  HorizontalScroll* scroll = nullptr;
  // Places what else on the screen follows the shape (the bars, the viewport).
  std::function<void(bool tall)> onShape;

  void Update(float dt) override;

  // Lays the path for the world's screen as it is now.
  void Apply();
  bool tall() const { return tall_; }

 private:
  void Lay(bool tall);
  // The level whose place is nearest `place` (the middle one of a column), as laid now.
  float CentreLevel(float place) const;
  // Half the screen's width in canvas units.
  float HalfWidth();

  bool tall_ = false;
  bool laid_ = false;
};

}  // namespace jelly
