/*
 * Tracks which snow blocks of a stage have been stepped on. StartSnow prepares the blocks and
 * fills currentSnow, which the other methods read; Update then refreshes that list and compares
 * the positions of players and ice cubes with it. A block's resetable flag is the record of being
 * trodden, and the queries count from it. Painting is left to SnowRef, so flag and colour have to
 * be changed together here.
 */
#include "objects/SnowMeshCreator.h"

#include <sstream>

#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/SnowRef.h"

namespace jelly {

namespace {

// The cell above a snow block, where a piece standing on it is.
glm::vec3 CellAbove(const SnowRef& block) {
  return block.transform().position() + UtilsVorbel::up;
}

std::vector<GameObject*> Tagged(const World& world, std::string_view tag) {
  return world.FindGameObjectsWithTag(tag);
}

}  // namespace

SnowMeshCreator& SnowMeshCreator::Ensure(World& world, GameObject& fallback) {
  if (SnowMeshCreator* existing = world.FindObjectOfType<SnowMeshCreator>()) {
    return *existing;
  }
  GameObject* root = world.Find(containers::LevelObjects);
  if (root == nullptr) {
    // Without a stage root, the top of the fallback's own hierarchy is used, so the search for
    // children still reaches the fallback's block.
    root = &fallback.transform().root().gameObject();
  }
  return root->AddComponent<SnowMeshCreator>();
}

void SnowMeshCreator::Awake() {
  StartSnow();
}

void SnowMeshCreator::StartSnow() {
  for (SnowRef* block : gameObject().GetComponentsInChildren<SnowRef>()) {
    if (!block->GroundOver()) {
      block->CalculateSnow();
    }
  }
  // Gathered after the loop because GroundOver removes the SnowRef of a covered block, which must
  // not enter currentSnow.
  GetChilds();
}

void SnowMeshCreator::GetChilds() {
  std::vector<SnowRef*> beneath = gameObject().GetComponentsInChildren<SnowRef>();
  if (beneath.size() != currentSnow.size()) {
    currentSnow = std::move(beneath);
  }
}

void SnowMeshCreator::Update(float /*dt*/) {
  if (world().context().Get<PlayServices>().levelController == nullptr) {
    return;
  }
  GetChilds();
  if (currentSnow.empty()) {
    return;
  }
  std::vector<GameObject*> pieces = GetPlayers();
  for (GameObject* ice : GetIceCubes()) {
    pieces.push_back(ice);
  }
  CheckSmash(pieces);
}

std::vector<GameObject*> SnowMeshCreator::GetPlayers() const {
  return Tagged(world(), tags::Player);
}

std::vector<GameObject*> SnowMeshCreator::GetIceCubes() const {
  return Tagged(world(), tags::IceCube);
}

void SnowMeshCreator::CheckSmash(const std::vector<GameObject*>& check) {
  for (GameObject* piece : check) {
    for (SnowRef* block : currentSnow) {
      // The flag test keeps a block from being repainted every frame a piece stands on it, as
      // painting builds a new mesh. With the cell above at (2, 1, 3), a piece at (2.4, 1, 3) is
      // 0.4 away and treads the snow; one at (2.5, 1, 3) does not yet.
      if (!block->Resetable() &&
          glm::distance(piece->transform().position(), CellAbove(*block)) < 0.5f) {
        block->SetResetable(true);
        block->SetTrials();
      }
    }
  }
}

// True when no untrodden block is left except one whose upper cell is within 0.2 of the goal. A
// stage without snow gives false, and without a goal object a single untrodden block is enough to
// fail.
bool SnowMeshCreator::IsAllStep() const {
  if (currentSnow.empty()) {
    return false;
  }
  const GameObject* goal = world().Find(tags::GoalCube);
  for (const SnowRef* block : currentSnow) {
    if (block->Resetable()) {
      continue;
    }
    const glm::vec3 p = block->transform().position();
    std::ostringstream line;
    line << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    world().log().Info(line.str());
    if (goal == nullptr || glm::distance(CellAbove(*block), goal->transform().position()) > 0.2f) {
      return false;
    }
  }
  return true;
}

int SnowMeshCreator::BlocksInactives() const {
  int untrodden = 0;
  for (const SnowRef* block : currentSnow) {
    untrodden += block->Resetable() ? 0 : 1;
  }
  // The goal's block is taken off without looking for it: 3 untrodden blocks give 2, and none
  // gives -1.
  return untrodden - 1;
}

void SnowMeshCreator::CleanSnow() {
  for (SnowRef* block : currentSnow) {
    block->Clean();
  }
}

// Unlike CleanSnow, repaints just the trodden blocks; Clean also clears their flag, so they can be
// trodden again.
void SnowMeshCreator::ResetSnow() {
  for (SnowRef* block : currentSnow) {
    if (block->Resetable()) {
      block->Clean();
    }
  }
}

}  // namespace jelly
