#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace jelly {

class World;

// The tag every block carries; probes classify what they hit by these names alone.
namespace tags {
inline constexpr std::string_view GroundMesh = "GroundMesh";
inline constexpr std::string_view RampMesh = "RampMesh";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view IceCube = "IceCube";
inline constexpr std::string_view MobileCube = "MobileCube";
inline constexpr std::string_view StoneDoor = "StoneDoor";
inline constexpr std::string_view ButtonCube = "ButtonCube";
inline constexpr std::string_view DirectionalCube = "DirectionalCube";
inline constexpr std::string_view TeleportCube = "TeleportCube";
inline constexpr std::string_view LaserCube = "LaserCube";
inline constexpr std::string_view MubbleLaser = "MubbleLaser";
inline constexpr std::string_view DesertButton = "DesertButton";
inline constexpr std::string_view DesertDoor = "DesertDoor";
inline constexpr std::string_view DesertSpikes = "DesertSpikes";
inline constexpr std::string_view SpikesCube = "SpikesCube";
inline constexpr std::string_view DeadCube = "DeadCube";
inline constexpr std::string_view SandCube = "SandCube";
inline constexpr std::string_view StalactiteCube = "StalactiteCube";
inline constexpr std::string_view Stone = "Stone";
inline constexpr std::string_view GoalCube = "GoalCube";
inline constexpr std::string_view EditorObject = "EditorObject";
inline constexpr std::string_view LanguageManager = "LanguageManager";
inline constexpr std::string_view Untagged = "Untagged";
}  // namespace tags

// The parent objects the stage is organised under, found by name.
namespace containers {
inline constexpr std::string_view LevelObjects = "LevelObjects";
inline constexpr std::string_view GroundContainer = "GroundContainer";
inline constexpr std::string_view RampContainer = "RampContainer";
inline constexpr std::string_view PlayerContainer = "PlayerContainer";
inline constexpr std::string_view IceContainer = "IceContainer";
inline constexpr std::string_view MobileCubesContainer = "MobileCubesContainer";
inline constexpr std::string_view StoneButtonsContainer = "StoneButtonsContainer";
inline constexpr std::string_view TeleportContainer = "TeleportContainer";
inline constexpr std::string_view LaserContainer = "LaserContainer";
inline constexpr std::string_view SandCubesContainer = "SandCubesContainer";
inline constexpr std::string_view StalactiteContainer = "StalactiteContainer";
inline constexpr std::string_view DesertSpikesContainer = "DesertSpikesContainer";
inline constexpr std::string_view BackUpContainer = "BackUpContainer";
}  // namespace containers

// A swipe on the screen.
enum class Slides { UPRIGHT = 0, UPLEFT = 1, DOWNLEFT = 2, DOWNRIGHT = 3 };

// The grid vocabulary: directions, snapping onto the grid and the level-number label. The grid
// origin belongs to one world, so the snap that needs it takes the world.
class UtilsVorbel {
 public:
  enum Direction { FORWARD = 0, RIGHT = 1, BACK = 2, LEFT = 3, MAX = 4 };

  // The per-world grid offset, kept in the world's context.
  struct Origin {
    glm::vec3 origin{0.0f};
  };

  static constexpr glm::vec3 forward{0, 0, 1};
  static constexpr glm::vec3 back{0, 0, -1};
  static constexpr glm::vec3 right{1, 0, 0};
  static constexpr glm::vec3 left{-1, 0, 0};
  static constexpr glm::vec3 up{0, 1, 0};
  static constexpr glm::vec3 down{0, -1, 0};
  static constexpr glm::vec3 zero{0, 0, 0};

  static glm::vec3 GetDirection(int dir);
  static Direction GetDirection(const glm::vec3& dir);

  static glm::vec3 Round(World& world, const glm::vec3& toRound);
  static glm::vec3 Round(const glm::vec3& toRound, const glm::vec3& origin);
  static float RoundValue(float value, float seed);
  // Stores the fractional offsets of v as the world's grid origin.
  static void LevelOrigin(World& world, const glm::vec3& v);

  static std::string GetLevelNumbre(std::string_view levelName);

  // Vector equality of the play core: the squared length of the difference below 1e-10.
  static bool Equal(const glm::vec3& a, const glm::vec3& b);
  // Unit vector; anything shorter than 1e-5 becomes zero.
  static glm::vec3 Normalize(const glm::vec3& v);
};

}  // namespace jelly
