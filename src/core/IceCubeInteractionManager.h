#pragma once

#include "core/InteractionManager.h"

namespace jelly {

// The ice cube's node effects: the shared ones, unchanged.
class IceCubeInteractionManager : public InteractionManager {};

}  // namespace jelly
