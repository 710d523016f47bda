#include "play/PlayableLevel.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "audio/AudioManagerExtended.h"
#include "audio/WorldMusic.h"
#include "challenges/LevelChallenges.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "core/PlayCoreTemplates.h"
#include "core/PlayerMovementManager.h"
#include "core/StageCursor.h"
#include "core/UtilsVorbel.h"
#include "editor/EditorTemplates.h"
#include "effects/CameraShake.h"
#include "effects/EffectTemplates.h"
#include "engine/Camera.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"
#include "localisation/Resources.h"
#include "objects/ObjectTemplates.h"
#include "objects/StalactiteCube.h"

namespace jelly {

namespace {

// How far the camera stands back along its view; the view is orthographic, so this only has
// to clear the stage.
constexpr float kCameraDistance = 20.0f;
// Half the view's height per unit of the stage's horizontal extent, and the margin around it.
constexpr float kViewPerExtent = 0.6f;
constexpr float kViewMargin = 1.5f;
constexpr const char* kGemTemplate = "Prefabs/Editor/Gem";

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
};

// The cells of the stage's ground and ramps.
Bounds StageBounds(const World& world) {
  Bounds bounds;
  for (std::string_view tag : {tags::GroundMesh, tags::RampMesh}) {
    for (const GameObject* block : world.FindGameObjectsWithTag(tag)) {
      bounds.min = glm::min(bounds.min, block->transform().position());
      bounds.max = glm::max(bounds.max, block->transform().position());
    }
  }
  return bounds;
}

// The level camera rig: a root at the stage's middle, the turning pivot (reset with the level)
// and the main camera on it, and the level controller beside it.
LevelManager& AddRig(World& world) {
  Bounds bounds = StageBounds(world);
  if (bounds.empty()) {
    bounds.min = bounds.max = glm::vec3(0.0f);
  }
  GameObject& root = world.CreateObject("CameraRig");
  // The middle of the stage, a cell above the ground where the pieces stand.
  const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f);
  root.transform().SetPosition(centre);
  GameObject& pivot = world.CreateObject("LevelCamera", &root.transform());
  pivot.SetLayer(Layers::kResetObjects);
  GameObject& view = world.CreateObject("Main Camera", &pivot.transform());
  view.SetTag("MainCamera");
  Camera& camera = view.AddComponent<Camera>();
  const glm::vec3 extent = bounds.max - bounds.min;
  camera.SetOrthographicSize(
      std::clamp(kViewPerExtent * glm::length(glm::vec2(extent.x, extent.z)) + kViewMargin,
                 LevelCamera::kMinOrthographicSize, LevelCamera::kMaxOrthographicSize));
  LevelCamera& rig = pivot.AddComponent<LevelCamera>();
  pivot.AddComponent<CameraShake>();
  const glm::vec3 back = view.transform().localRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  view.transform().SetLocalPosition(back * kCameraDistance);
  // The rig looks below its root at the start view; raise it until the middle of the stage is
  // in the middle of the screen. Only upwards, so turning keeps the stage centred too.
  const glm::vec3 up = view.transform().up();
  const glm::vec3 toCentre = centre - view.transform().position();
  root.transform().SetPosition(centre + glm::vec3(0.0f, glm::dot(toCentre, up) / up.y, 0.0f));
  LevelManager& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
  level.SetLevelCamera(&rig);
  // The gamepad's pointer on the stage.
  level.gameObject().AddComponent<StageCursor>();
  return level;
}

// What the stage data adds to a built stage: the gem, at the middle of its cell's height, and
// the largest camera size the start view is framed within.
void ApplyStage(World& world, LevelManager& level, std::string_view text,
                const LevelChallenges& stage) {
  if (stage.gem) {
    GameObject* parent = world.Find("LevelObjects");
    world.Instantiate(kGemTemplate, glm::vec3(*stage.gem) + glm::vec3(0.0f, 0.5f, 0.0f),
                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                      parent != nullptr ? &parent->transform() : nullptr);
  }
  if (stage.cameraSize) {
    level.GetLevelCamera()->FrameStartView(PlayableLevel::StartViewCells(world, text, &stage),
                                           *stage.cameraSize);
  }
}

}  // namespace

std::span<const PlayableLevel::TemplateSet> PlayableLevel::TemplateSets() {
  static constexpr TemplateSet kSets[] = {
      // Ground, ramps, blocks, the player and the goal blocks.
      {"play core", &RegisterPlayCoreTemplates},
      // The goal's behaviour over the core's goal blocks, snow over the ice ground.
      {"level objects", &RegisterObjectTemplates},
      // The level records and editor parts over everything above.
      {"editor", &RegisterEditorTemplates},
      // The jelly body over the player, the particles over the goal.
      {"effects", &RegisterEffectTemplates},
      {"audio", &AudioManagerExtended::RegisterTemplate},
  };
  return kSets;
}

void PlayableLevel::RegisterTemplates(Templates& templates) {
  for (const TemplateSet& set : TemplateSets()) {
    set.add(templates);
  }
}

LevelManager* PlayableLevel::Build(World& world, std::string_view text, std::string& error,
                                   const LevelChallenges* stage) {
  if (world.templates().Paths().empty()) {
    RegisterTemplates(world.templates());
  }
  LevelDataManager::CreateContainers(world);
  const LevelDataManager::BuildResult built = LevelDataManager::LoadDataLevel(world, text, true);
  if (!built.ok()) {
    error = *built.error;
    return nullptr;
  }
  // An unfinished stage may be stored, but there is nothing to play on one without a player.
  if (world.FindObjectOfType<PlayerMovementManager>() == nullptr) {
    error = text.find_first_not_of(" \t\r\n") == std::string_view::npos
                ? "the level text is empty: there is no stage to play"
                : "there is no player on it, so it cannot be played";
    return nullptr;
  }
  LevelManager& level = AddRig(world);
  if (stage != nullptr) {
    ApplyStage(world, level, text, *stage);
  }
  WorldMusic::SetLevelClips(level, world.context().Get<LevelServices>().sceneName);
  return &level;
}

std::optional<std::string> PlayableLevel::ReadFile(const std::filesystem::path& path,
                                                   std::string& error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) {
    error = path.string() + " is not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  // The stream library reports a failing read by throwing from the buffer, whatever the mask.
  try {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.bad()) {
      return text;
    }
  } catch (const std::ios_base::failure&) {
  }
  error = "cannot read " + path.string();
  return std::nullopt;
}

std::optional<std::string> PlayableLevel::DemoText(Log& log) {
  return Resources::Game().ReadText(kDemoLevel, ".txt", log);
}

std::vector<glm::vec3> PlayableLevel::RecordCells(std::string_view text) {
  std::vector<glm::vec3> cells;
  std::size_t at = 0;
  constexpr std::string_view kKey = "TRANSLATE,";
  while ((at = text.find(kKey, at)) != std::string_view::npos) {
    at += kKey.size();
    glm::vec3 p(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
      const std::size_t end = text.find_first_of(",/$", at);
      p[axis] = std::stof(std::string(text.substr(at, end - at)));
      at = end + 1;
    }
    cells.push_back(p);
  }
  return cells;
}

std::vector<glm::vec3> PlayableLevel::HangingStalactites(const World& world) {
  std::vector<glm::vec3> cells;
  for (const StalactiteCube* stalactite : world.FindObjectsOfType<StalactiteCube>()) {
    cells.push_back(stalactite->transform().position());
  }
  return cells;
}

std::vector<glm::vec3> PlayableLevel::StartViewCells(const World& world, std::string_view text,
                                                     const LevelChallenges* stage) {
  std::vector<glm::vec3> cells = RecordCells(text);
  if (stage != nullptr && stage->gem) {
    cells.emplace_back(*stage->gem);
  }
  const std::vector<glm::vec3> hanging = HangingStalactites(world);
  cells.insert(cells.end(), hanging.begin(), hanging.end());
  return cells;
}

Camera& PlayableLevel::MainCamera(LevelManager& level) {
  return *level.GetLevelCamera()->mainCamera();
}

}  // namespace jelly
