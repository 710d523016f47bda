#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the elevator, the stone door and the pressure buttons, and of the
// desert timer button and door, over their play form (which must be registered first). The
// elevator waits with its editor part (travel and colour) and the end marker "Gizmo" as its
// first child; the others carry the plate-and-door record and the plain editor part, and the
// buttons a box to pick them by, on the layer their plate probe ignores.
void RegisterElevatorDoorEditorTemplates(Templates& templates);

}  // namespace jelly
