#pragma once

namespace jelly {

class Templates;

// Registers the play form of the elevator ("Prefabs/Editor/MobileCube"), the stone door
// ("Prefabs/Editor/StoneDoor") and the pressure buttons ("Prefabs/Editor/Button" latching,
// "Prefabs/Editor/ButtonPulse" held, "Prefabs/Editor/ButtonSwitch" toggling), all on the reset
// layer. The elevator draws its colour marker with a second renderer; the button's plate is its
// child "PressureBlock", whose first child is the light.
void RegisterElevatorDoorTemplates(Templates& templates);

}  // namespace jelly
