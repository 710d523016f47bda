#pragma once

namespace jelly {

class Templates;

// Registers the falling blocks and the snow: "Prefabs/Editor/SandCube" and
// "Prefabs/Editor/StalactiteCube" as blocks on the reset layer whose behaviour the play
// conversion adds, the stalactite with its children "ParticlesFall" and "Light";
// "Prefabs/Editor/Stalactite_Shadow" with its four emitters; and the ice ground
// ("Prefabs/Editor/Ground_Ice", which must be registered first) with its snow marker.
void RegisterSandStalactiteSnowTemplates(Templates& templates);

}  // namespace jelly
