#pragma once

namespace jelly {

class Templates;

// Gives the effect templates their bursts and particles, and the players their jelly bodies
// and co-op markers. Registered after the play core's and the level objects' templates, whose
// builders it extends.
void RegisterEffectTemplates(Templates& templates);

}  // namespace jelly
