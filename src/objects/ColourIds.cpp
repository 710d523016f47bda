/*
 * Holds the fixed colour tables of the circuits, handed out by reference, with the elevator's
 * markers taken from the active tints.
 */
#include "objects/ColourIds.h"

namespace jelly {

namespace {

constexpr ColourIds::Materials kIdle{
    glm::vec4{0.78f, 0.76f, 0.72f, 1.0f}, glm::vec4{0.62f, 0.24f, 0.22f, 1.0f},
    glm::vec4{0.26f, 0.52f, 0.28f, 1.0f}, glm::vec4{0.70f, 0.62f, 0.22f, 1.0f},
    glm::vec4{0.24f, 0.36f, 0.66f, 1.0f}};
constexpr ColourIds::Materials kActive{
    glm::vec4{1.0f, 1.0f, 0.96f, 1.0f}, glm::vec4{1.0f, 0.36f, 0.30f, 1.0f},
    glm::vec4{0.40f, 0.90f, 0.42f, 1.0f}, glm::vec4{1.0f, 0.90f, 0.30f, 1.0f},
    glm::vec4{0.36f, 0.56f, 1.0f, 1.0f}};
// Shifted by one because id 0 has no marker: the marker of id 3 stands at index 2.
constexpr ColourIds::Markers kMarkers{kActive[1], kActive[2], kActive[3], kActive[4]};

}  // namespace

const ColourIds::Materials& ColourIds::Idle() {
  return kIdle;
}

const ColourIds::Materials& ColourIds::Active() {
  return kActive;
}

const ColourIds::Markers& ColourIds::ElevatorMarkers() {
  return kMarkers;
}

}  // namespace jelly
