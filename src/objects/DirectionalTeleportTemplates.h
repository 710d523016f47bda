#pragma once

namespace jelly {

class Templates;

// Registers the arrow cube ("Prefabs/Editor/DirectionalCube": a thin plate at the floor of its
// cell, on the reset layer, with the arrow drawn towards its local back) and the teleport
// ("Prefabs/Editor/Teleport": a solid block whose children "Guide_FORWARD", "Guide_RIGHT",
// "Guide_BACK" and "Guide_LEFT" mark its passages).
void RegisterDirectionalTeleportTemplates(Templates& templates);

}  // namespace jelly
