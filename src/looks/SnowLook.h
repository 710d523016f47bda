#pragma once

#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace jelly {

class GameObject;
class MeshRenderer;

// The ground material of the ice world. The snow coverage paints an ice block's snow vertices
// black (fresh) or red (trodden) on the block's first MeshRenderer; that renderer stays
// switched off and this part draws its mesh on a second renderer, with the marks turned into
// the look of fresh and trodden snow. It follows every change of the first renderer's mesh
// (painting, the editor's tiling) and colour (the editor's highlight) whenever it is drawn.
class SnowLook : public Component {
 public:
  bool DrawingOnly() const override { return true; }
  static constexpr glm::vec4 kFreshLook{0.96f, 0.98f, 1.0f, 1.0f};
  static constexpr glm::vec4 kTroddenLook{0.64f, 0.74f, 0.88f, 1.0f};

  // Switches `ground`'s first renderer off and adds the drawn one with this part.
  static SnowLook& Attach(GameObject& ground);
  // `marked` with its snow marks turned into the snow's looks.
  static Mesh Resolve(const Mesh& marked);

  // The drawn meshes of one world, shared like the marked ones they come from (many blocks draw
  // one tile), kept in the world's context.
  struct Cache {
    struct Entry {
      std::weak_ptr<const Mesh> source;
      std::shared_ptr<const Mesh> drawn;
      // The source is one the templates keep (it has no count), alive as long as the world.
      bool kept = false;
    };
    std::unordered_map<const Mesh*, Entry> entries;
    std::shared_ptr<const Mesh> DrawnFor(const std::shared_ptr<const Mesh>& source);
  };

  bool UsesFrameHooks() const override { return false; }
  void OnWillRender() override;

  std::shared_ptr<const Mesh> source_;
};

}  // namespace jelly
