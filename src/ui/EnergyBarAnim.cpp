/*
 * Start measures the stripes' path from their starting places; Update then moves them along it and
 * sets the bar's fill from the live energy.
 */
#include "ui/EnergyBarAnim.h"

#include <algorithm>

#include "energy/EnergyFileManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace jelly {

void EnergyBarAnim::Start() {
  // The end position is read before the marker is destroyed, and the pointer is erased so Update
  // never moves a destroyed object.
  if (childs.size() >= 3) {
    spawnPos = childs[0]->anchoredPosition().x;
    endPos = childs[2]->anchoredPosition().x;
    world().Destroy(childs[2]->gameObject());
    childs.erase(childs.begin() + 2);
  }
  // The fraction is dropped: a width of 1000 gives 66 units per second.
  speed = world().screenSize().x / 15;
}

void EnergyBarAnim::Update(float dt) {
  for (std::size_t i = 0; i < backChild.size() && i < childs.size(); ++i) {
    glm::vec2 p = childs[i]->anchoredPosition();
    p.x += static_cast<float>(speed) * dt;
    if (p.x >= endPos) {
      // Subtracting the whole path keeps the overshoot, so spacing stays even: from -10 to 230, a
      // stripe at 233 goes to -7.
      p.x -= endPos - spawnPos;
    }
    childs[i]->SetAnchoredPosition(p);
    backChild[i]->SetAnchoredPosition(p);
  }
  if (bar != nullptr) {
    const Energy& energy = EnergyFileManager::Live(world());
    bar->fillAmount =
        energy.maxEnergy > 0
            ? std::clamp(static_cast<float>(energy.quantity) / static_cast<float>(energy.maxEnergy),
                         0.0f, 1.0f)
            : 0.0f;
  }
}

}  // namespace jelly
