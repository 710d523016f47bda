#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace jelly {

class MeshRenderer;

// The snow on top of one ice ground block. Its snow vertices are the ones whose colour has a
// blue below one half; the ground material draws them black as fresh snow and red as trodden.
class SnowRef : public Component {
 public:
  static constexpr glm::vec4 kFreshSnow{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kTroddenSnow{1.0f, 0.0f, 0.0f, 1.0f};

  // A block standing on this one hides the snow: it is painted trodden and stops counting (the
  // marker goes away). True in that case.
  bool GroundOver();
  // Takes this block's own copy of its mesh and finds its snow vertices.
  void CalculateSnow();
  // Paints the snow trodden.
  void SetTrials();
  // Paints the snow fresh.
  void Clean();

  bool Resetable() const { return resetable; }
  void SetResetable(bool value) { resetable = value; }
  const std::vector<int>& SnowVertex() const { return snowVertex; }
  // The colours the block is drawn with now (empty before CalculateSnow).
  const std::vector<glm::vec4>& Colours() const { return colorVert; }

  // In a level being played the snow manager is brought up with the first snow block.
  // Trodden snow changes no move, but the snow challenges judge it.
  KeyPart WriteKey(KeyWriter& key) const override;
  void Start() override;

 private:
  void Paint(const glm::vec4& colour);
  MeshRenderer* Renderer() const;

  std::shared_ptr<const Mesh> myMesh;
  std::vector<int> snowVertex;
  std::vector<glm::vec4> colorVert;
  bool resetable = false;
  // CalculateSnow has run.
  bool prepared = false;
};

}  // namespace jelly
