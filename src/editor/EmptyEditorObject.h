#pragma once

#include "engine/Component.h"

namespace jelly {

// The editor part of a placed object with no editor behaviour of its own: taking back its
// placement ("DisappearEO") removes it at once.
class EmptyEditorObject : public Component {
 public:
  void DisappearEO() override;
};

}  // namespace jelly
