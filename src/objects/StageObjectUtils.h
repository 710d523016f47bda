#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace jelly {

class GameObject;
class World;
struct Mesh;

// Small steps the level objects share.
namespace stageobjects {

// `current` moved towards `target` by at most maxDelta, landing on it exactly.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// A box-shaped part of a model under `parent`: `mesh` scaled to `size`, standing at `at` in the
// parent's frame, tinted `colour`.
GameObject& ModelPart(GameObject& parent, std::string name, const std::shared_ptr<const Mesh>& mesh,
                      const glm::vec4& colour, const glm::vec3& at, const glm::vec3& size);

// Plays a sound event through the world's sound-effect player, if there is one.
void PlaySfx(World& world, std::string_view audioEvent);

// Colour ids 0 to 4 link buttons, doors and elevators of one colour.
inline constexpr int kColourCount = 5;
// "WHITE", "RED", "GREEN", "YELLOW", "BLUE"; empty for an id outside 0 to 4.
std::string_view ColourWord(int id);
// The slot of `id` in a per-colour table: an id outside 0 to 4 (a level text may hold any
// number) looks like colour 0.
std::size_t ColourSlot(int id);
// The colour a ChangeID(value) picks: -1 cycles 0 -> 1 -> ... -> 4 -> 0, anything else is taken.
int NextColour(int current, int value);
// `prefix` + the colour word, passed to the editor's status line when the stage has an editor.
void ReportColour(World& world, std::string_view prefix, int id);

}  // namespace stageobjects

}  // namespace jelly
