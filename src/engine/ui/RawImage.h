#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "image/Image.h"

namespace jelly::ui {

// A picture of its own rather than an atlas sprite (a level's thumbnail), drawn over the
// element's rectangle and tinted by its colour. Shared, so a screen can hand it on without a
// copy; nothing draws while it is null or empty.
class RawImage final : public Graphic {
 public:
  std::shared_ptr<const jelly::Image> texture;
  // Keeps the picture's shape, centred in the rectangle.
  bool preserveAspect = false;

  void Populate(const DrawContext& context, const LayoutNode& node) override;
};

}  // namespace jelly::ui
