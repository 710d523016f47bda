#pragma once

#include "editor/GroundEditorMesh.h"

namespace jelly {

// Ice ground: only ice ground beside it counts as a ground side, so ice and forest ground
// placed together keep their edges apart. Its materials are kept as the other kinds keep theirs:
// the renderer draws a cube with one tint, so the ice's side and snow material slots are one.
class IceGroundEditor : public GroundEditorMesh {
 public:
  using GroundEditorMesh::GroundEditorMesh;

 protected:
  bool CountsAsSide(const GameObject& ground) const override;
};

}  // namespace jelly
