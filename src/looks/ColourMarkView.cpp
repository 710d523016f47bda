#include "looks/ColourMarkView.h"

#include "engine/MeshRenderer.h"

namespace jelly {

void ColourMarkView::Refresh() {
  if (!id_ || !marks_) {
    return;
  }
  // The mark carries its own colours; a block tinting all its parts must not dim it.
  if (ownColours_) {
    renderer_->SetColor(glm::vec4(1.0f));
  }
  const std::shared_ptr<const Mesh>& mark = (*marks_)[ColourMarks::Slot(id_())];
  if (renderer_->mesh() != mark) {
    renderer_->SetMesh(mark);
  }
}

}  // namespace jelly
