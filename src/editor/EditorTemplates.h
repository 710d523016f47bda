#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the placeable templates (ground, ramps, player containers, ice
// cubes, spikes, goals) over the play core's own: each carries its level record and its editor
// part, and the pieces wait without their movement until a stage is built for play.
void RegisterEditorTemplates(Templates& templates);

}  // namespace jelly
