#include "looks/ColourMarkView.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace jelly {

void ColourMarkView::Refresh() {
  MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
  if (renderer == nullptr || !id_ || !marks_) {
    return;
  }
  const std::shared_ptr<const Mesh>& mark = (*marks_)[ColourMarks::Slot(id_())];
  if (renderer->mesh() != mark) {
    renderer->SetMesh(mark);
  }
}

}  // namespace jelly
