#include "looks/ColourMarkView.h"

#include "engine/MeshRenderer.h"

namespace jelly {

void ColourMarkView::Refresh() {
  if (!id_ || !marks_) {
    return;
  }
  const std::shared_ptr<const Mesh>& mark = (*marks_)[ColourMarks::Slot(id_())];
  if (renderer_->mesh() != mark) {
    renderer_->SetMesh(mark);
  }
}

}  // namespace jelly
