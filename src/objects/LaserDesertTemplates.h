#pragma once

namespace jelly {

class Templates;

// Registers the play form of the lasers and the desert objects by resource path:
// - "Prefabs/Editor/Laser" and "Prefabs/Editor/LaserX2": a block tagged "LaserCube" whose child
//   "Emitter" (reset layer) carries the `Laser`, its beam and the turning model; the base model
//   "LaserBase" sits under the emitter.
// - "Prefabs/Editor/MubbleLaser": the controller block with its `MubbleLaser`.
// - "Prefabs/Editor/Desert_Button": a timer button lying on the floor of its cell (no collider,
//   pieces pass over it) with the rings "Ring0" to "Ring3".
// - "Prefabs/Editor/Desert_Door": a door block with two gem places; its indicators are
//   "Prefabs/Effects/DesertGems1" to "Prefabs/Effects/DesertGems5".
// - "Prefabs/Editor/Desert_Spikes": spikes with the plates "Spikes0" to "Spikes2", sunk in the
//   block below (no collider); they move only under a `SpikesContainer`.
void RegisterLaserDesertTemplates(Templates& templates);

}  // namespace jelly
