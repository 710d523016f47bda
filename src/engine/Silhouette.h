#pragma once

#include "engine/Component.h"

namespace jelly {

// Keeps an object in sight: where something stands between it and the camera, the renderer
// draws the solid meshes of this object and its children through it as a soft, tinted
// silhouette of their own colours. Switched off with SetEnabled(false).
class Silhouette final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
};

}  // namespace jelly
