#pragma once

#include "editor/GroundEditorMesh.h"

namespace jelly {

// Desert ground: tiles and keeps its material exactly as the forest ground does.
class DesertGroundEditor : public GroundEditorMesh {
 public:
  using GroundEditorMesh::GroundEditorMesh;
};

}  // namespace jelly
