#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

class Camera;
class LevelManager;
class Log;
struct LevelChallenges;
class Templates;
class World;

// A level text built for play in a world, framed by the level camera rig and run by the level
// controller: what the windowed game, the headless runs and the level import all start from.
class PlayableLevel {
 public:
  // The demo level shipped with the game, as a resource name.
  static constexpr std::string_view kDemoLevel = "Levels/demo";

  // A set of templates; a set extends templates of the sets registered before it.
  struct TemplateSet {
    std::string_view name;
    void (*add)(Templates& templates);
  };
  // Every set, in the one order that gives each the templates it builds on.
  static std::span<const TemplateSet> TemplateSets();

  // Every template a level text may name. Building their looks is a good part of building a
  // level, so tools that build many worlds fill one registry and copy it into each.
  static void RegisterTemplates(Templates& templates);

  // Builds `text` in play form into a fresh world, with every template a level text may name
  // (unless the world's registry is already filled), the stage containers and the rig looking
  // at the middle of the stage. The controller, or nullptr with `error` saying why the text
  // does not build or holds no player (an empty text, an unfinished stage). `stage`, when
  // given, places the gem, and with a camera size frames the start view for the screen at the
  // smallest size, not above that one, that fits it (see LevelCamera::FrameStartView).
  static LevelManager* Build(World& world, std::string_view text, std::string& error,
                             const LevelChallenges* stage = nullptr);

  // The whole file as it is on disk, or nullopt with `error` saying why it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);
  // The demo level's text from the game's data folder, or nullopt (logged).
  static std::optional<std::string> DemoText(Log& log);

  // The cells of a level text's records, in their order.
  static std::vector<glm::vec3> RecordCells(std::string_view text);
  // Where the stalactites of a built stage hang in play: the level text's cell when a block is
  // above it, else far up out of sight.
  static std::vector<glm::vec3> HangingStalactites(const World& world);
  // The cells of every block the start view shows: the records', the gem's and the hanging
  // stalactites'.
  static std::vector<glm::vec3> StartViewCells(const World& world, std::string_view text,
                                               const LevelChallenges* stage);

  // The camera the level is seen through (the rig's own).
  static Camera& MainCamera(LevelManager& level);
};

}  // namespace jelly
