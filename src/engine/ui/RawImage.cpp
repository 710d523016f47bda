/*
 * Draws one whole picture as a single tinted quad, registering it with the frame's mesh builder
 * and placing it through the element's last layout.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace jelly::ui {

void RawImage::Populate(const DrawContext& context, const LayoutNode& node) {
  if (node.rect == nullptr || texture == nullptr || texture->empty()) {
    return;
  }
  Rect r = node.rect->rect();
  if (preserveAspect) {
    const glm::vec2 size = r.size();
    const glm::vec2 picture(static_cast<float>(texture->width),
                            static_cast<float>(texture->height));
    // The smaller ratio wins so neither side overflows: a 200x100 picture in a 100x100 rectangle
    // scales by 0.5 to 100x50.
    const glm::vec2 fitted = picture * std::min(size.x / picture.x, size.y / picture.y);
    const glm::vec2 centre = r.center();
    r = {centre - fitted * 0.5f, centre + fitted * 0.5f};
  }
  const TextureId id = context.mesh.AddPicture(texture);
  context.mesh.AddQuad(id, node.rect->toScreen().Apply(r), {{0.0f, 0.0f}, {1.0f, 1.0f}},
                       DrawnColor(node));
}

}  // namespace jelly::ui
