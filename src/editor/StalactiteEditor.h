#pragma once

#include "engine/Component.h"

namespace jelly {

// The editor part of a placed stalactite: taking back its placement ("DisappearEO") removes it
// at once.
class StalactiteEditor : public Component {
 public:
  void DisappearEO() override;
  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it only takes back a placement in the editor.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
};

}  // namespace jelly
