/*
 * Recolours the snow vertices of one block to show whether it has been trodden. CalculateSnow must
 * come first: it takes the mesh and records the indices of the snow vertices, and Paint does
 * nothing without that mesh. Painting swaps the block's mesh for a recoloured copy, while the
 * resetable flag is kept separately. Start connects the block to the stage's SnowMeshCreator,
 * which drives it from then on.
 */
#include "objects/SnowRef.h"

#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "objects/SnowMeshCreator.h"

namespace jelly {

bool SnowRef::GroundOver() {
  // The ray covers heights 0.9 to 1.1 above the block's position, so only something directly on
  // top counts.
  const auto hit = world().probes().Raycast(transform().position() + glm::vec3(0.0f, 0.9f, 0.0f),
                                            UtilsVorbel::up, 0.2f);
  if (!hit ||
      !(hit->object->CompareTag(tags::GroundMesh) || hit->object->CompareTag(tags::TeleportCube))) {
    return false;
  }
  CalculateSnow();
  SetTrials();
  // Must stay last, since this component is given up here; callers must not use the SnowRef after
  // a true result.
  gameObject().RemoveComponent(*this);
  return true;
}

MeshRenderer* SnowRef::Renderer() const {
  return gameObject().GetComponent<MeshRenderer>();
}

void SnowRef::CalculateSnow() {
  myMesh = nullptr;
  colorVert.clear();
  snowVertex.clear();
  if (const MeshRenderer* renderer = Renderer(); renderer != nullptr && renderer->mesh()) {
    myMesh = renderer->mesh();
    colorVert = myMesh->colors;
  }
  for (std::size_t i = 0; i < colorVert.size(); ++i) {
    // Both snow colours have a blue of 0, so a mesh that was already painted yields the same
    // vertices when it is scanned again.
    if (colorVert[i].z < 0.5f) {
      snowVertex.push_back(static_cast<int>(i));
    }
  }
  resetable = false;
  prepared = true;
}

void SnowRef::Paint(const glm::vec4& colour) {
  MeshRenderer* renderer = Renderer();
  if (myMesh == nullptr || renderer == nullptr) {
    return;
  }
  for (int i : snowVertex) {
    colorVert[static_cast<std::size_t>(i)] = colour;
  }
  // A fresh instance each time: drawn meshes are shared and cached by identity.
  Mesh painted = *myMesh;
  painted.colors = colorVert;
  myMesh = std::make_shared<const Mesh>(std::move(painted));
  renderer->SetMesh(myMesh);
}

// Changes the colour alone; a caller that wants the block to count as trodden also sets the flag.
void SnowRef::SetTrials() {
  Paint(kTroddenSnow);
}

void SnowRef::Clean() {
  Paint(kFreshSnow);
  resetable = false;
}

void SnowRef::Start() {
  if (world().context().Get<PlayServices>().levelController == nullptr) {
    return;
  }
  const bool existed = world().FindObjectOfType<SnowMeshCreator>() != nullptr;
  SnowMeshCreator& snow = SnowMeshCreator::Ensure(world(), gameObject());
  // A coverage that was already there (kept by the editor between test plays) has not seen
  // the blocks of this stage yet.
  if (existed && !prepared) {
    // May remove this very component through GroundOver, so nothing may follow it.
    snow.StartSnow();
  }
}

Component::KeyPart SnowRef::WriteKey(KeyWriter& key) const {
  key.Flag(resetable);
  key.Position(transform().position());
  return KeyPart::kWritten;
}

}  // namespace jelly
