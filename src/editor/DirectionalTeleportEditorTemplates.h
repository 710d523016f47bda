#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the arrow cube and the teleport over their play form (which must
// be registered first): each carries its level record and the plain editor part. In the editor
// the arrow fills its cell, so a tap on any face picks it; play thins it back to its plate.
void RegisterDirectionalTeleportEditorTemplates(Templates& templates);

}  // namespace jelly
