#include "ui/levelselect/LevelPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/levelselect/HorizontalScroll.h"

namespace jelly {

glm::vec2 LevelPath::Place(int level, bool tall) {
  const int index = level - 1;
  if (!tall) {
    return {static_cast<float>(index) * kSpacing, (level % 2 == 0 ? -1.0f : 1.0f) * kWave};
  }
  const int column = index / kColumnLevels;
  int row = index % kColumnLevels;
  // Down one column and up the next, so each level is a step from the one before.
  if (column % 2 == 1) {
    row = kColumnLevels - 1 - row;
  }
  const float middle = static_cast<float>(kColumnLevels - 1) * 0.5f;
  return {static_cast<float>(column) * kColumnSpacing,
          (middle - static_cast<float>(row)) * kRowSpacing};
}

float LevelPath::CentreLevel(float place) const {
  float nearest = std::numeric_limits<float>::max();
  float sum = 0.0f;
  int count = 0;
  for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
    const float distance = std::abs(Place(level, tall_).x - place);
    if (distance < nearest - 0.5f) {
      nearest = distance;
      sum = 0.0f;
      count = 0;
    }
    if (distance < nearest + 0.5f) {
      sum += static_cast<float>(level);
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : 1.0f;
}

float LevelPath::HalfWidth() {
  const ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
  return canvas != nullptr ? 0.5f * canvas->Size(world().screenSize()).x : 0.0f;
}

void LevelPath::Update(float) {
  const glm::ivec2 screen = world().screenSize();
  if ((screen.y > screen.x) != tall_) {
    Apply();
  }
}

void LevelPath::Apply() {
  const glm::ivec2 screen = world().screenSize();
  Lay(screen.y > screen.x);
}

void LevelPath::Lay(bool tall) {
  // The level in the centre (the middle of a column's levels), kept across the turn.
  const float centre = laid_ && scroll != nullptr ? CentreLevel(-scroll->x()) : 1.0f;
  tall_ = tall;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i]->SetAnchoredPosition(Place(static_cast<int>(i) + 1, tall));
  }
  // Each piece joins two levels straight across or straight down (the wave rides over a level
  // line through the middle).
  for (std::size_t i = 0; i < track.size() && i + 1 < levels.size(); ++i) {
    const glm::vec2 a = Place(static_cast<int>(i) + 1, tall);
    const glm::vec2 b = Place(static_cast<int>(i) + 2, tall);
    const bool across = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    const glm::vec2 centre = (a + b) * 0.5f;
    const glm::vec2 size = across ? glm::vec2(std::abs(b.x - a.x) + kTrackWidth, kTrackWidth)
                                  : glm::vec2(kTrackWidth, std::abs(b.y - a.y) + kTrackWidth);
    track[i]->SetSizeDelta(size).SetAnchoredPosition(across ? glm::vec2(centre.x, tall ? a.y : 0.0f)
                                                            : centre);
  }
  if (onShape) {
    onShape(tall);
  }
  if (scroll != nullptr && !levels.empty()) {
    // The ends rest near the screen's edges, not at its centre, so the first and last levels
    // open on a full screen of levels.
    const float last = Place(static_cast<int>(levels.size()), tall).x;
    const float room = std::clamp(HalfWidth() - kEdgeRoom, 0.0f, last * 0.5f);
    scroll->leftLimit = room;
    scroll->rightLimit = last - room;
    if (laid_) {
      const int before = static_cast<int>(std::floor(centre));
      const float x = Place(before, tall).x;
      scroll->CentreOn(x + (centre - static_cast<float>(before)) * (Place(before + 1, tall).x - x));
    }
  }
  laid_ = true;
}

}  // namespace jelly
