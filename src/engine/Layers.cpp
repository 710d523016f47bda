/*
 * Turns a layer name into its number by exact, case-sensitive comparison: "UI" gives 5, "ui" gives
 * -1.
 */
#include "engine/Layers.h"

namespace jelly::Layers {

int NameToLayer(std::string_view name) {
  if (name == "Default") {
    return kDefault;
  }
  if (name == "Ignore Raycast") {
    return kIgnoreRaycast;
  }
  if (name == "UI") {
    return kUI;
  }
  if (name == "ResetObjects") {
    return kResetObjects;
  }
  if (name == "PlayGround") {
    return kPlayGround;
  }
  return -1;
}

}  // namespace jelly::Layers
