#pragma once

namespace jelly {

class Templates;

// Registers the level objects' templates by resource path. The goal cubes
// ("Prefabs/Editor/GoalCube", "Prefabs/Editor/GoalCubeCoop") take over the play core's block
// of the same path, which must be registered first, and add the goal's behaviour, its
// levitating model and its waiting particles. The gem is "Prefabs/Editor/Gem" (an object named
// "Gem", on the reset layer) and its collect effect "Prefabs/Effects/GemCollect".
void RegisterObjectTemplates(Templates& templates);

}  // namespace jelly
