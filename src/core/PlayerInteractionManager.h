#pragma once

#include "core/InteractionManager.h"

namespace jelly {

// The player's node effects: the shared ones, unchanged.
class PlayerInteractionManager : public InteractionManager {};

}  // namespace jelly
