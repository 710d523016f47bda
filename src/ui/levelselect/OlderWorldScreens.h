#pragma once

#include <string_view>

namespace jelly {

class GameObject;
class SceneRegistry;

// The world maps of older versions, which read the per-world files those versions left
// ("Menu_Worlds_Fix" for the three worlds, "Menu_Worlds_Hard" for their hard twins): a column
// of worlds that a finger drags up and down, each world's levels opened from its stored file, a
// window over each world that opens with 30 stars of the world before, and a limit above the
// last open world. Players never see them; a developer build reaches them from a button on
// the world screens.
class OlderWorldScreens {
 public:
  static constexpr bool kReachable = JELLY_DEVELOPER_SCREENS;
  // The button on the world screens that leads here (developer builds).
  static constexpr std::string_view kEntry = "OlderMaps";

  // Heights on the map: each world's part, and the step between rows of levels.
  static constexpr float kWorldHeight = 1040.0f;
  static constexpr float kRowHeight = 140.0f;
  static constexpr float kColumnWidth = 150.0f;
  static constexpr int kColumns = 4;

  static void Build(GameObject& root, bool hard);
  // Both maps under their scene names.
  static void Register(SceneRegistry& registry);
  // The older map a world screen's entry leads to.
  static std::string_view SceneFor(int worldId);
};

}  // namespace jelly
