#pragma once

namespace jelly {

class Templates;

// Registers the editor form of the lasers, the laser controller and the desert spikes over
// their play form (which must be registered first): each carries its level record and the
// plain editor part; the controller's behaviour and the spikes' editor collider wait for play.
void RegisterLaserDesertEditorTemplates(Templates& templates);

}  // namespace jelly
