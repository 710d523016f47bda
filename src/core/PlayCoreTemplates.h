#pragma once

namespace jelly {

class Templates;

// Registers the object templates of the play core by resource path: the ground cubes and ramps
// of the three worlds, the player containers, ice cubes, spikes, goal cubes and the death
// effects. Each builds the children and names the movement engine relies on.
void RegisterPlayCoreTemplates(Templates& templates);

}  // namespace jelly
