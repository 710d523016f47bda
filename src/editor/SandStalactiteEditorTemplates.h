#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the sand cube and the stalactite over the ones registered so far
// (so after the level objects' own): each carries its level record, the sand cube the plain
// editor part, the stalactite its own.
void RegisterSandStalactiteEditorTemplates(Templates& templates);

}  // namespace jelly
