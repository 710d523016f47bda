#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the placeable templates (ground, ramps, player containers, ice
// cubes, spikes, goals) over the ones registered so far, so it comes after the play core's and
// the level objects' own: each then carries its level record and its editor part, and the pieces
// wait without their movement until a stage is built for play. A path not registered yet is
// left out.
void RegisterEditorTemplates(Templates& templates);

}  // namespace jelly
