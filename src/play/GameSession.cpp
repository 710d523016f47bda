/*
 * Puts the player's files, settings, statistics, clock, device and level pictures into a world's
 * context, then registers the scenes and loads the first one. The constructor does the wiring and
 * Start the loading, so what the scenes look up in the context is there before they are built. The
 * context holds plain pointers to objects the session owns or borrows.
 */
#include "play/GameSession.h"

#include <stdlib.h>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/WorldScenes.h"
#include "localisation/Resources.h"
#include "platform/PlatformServices.h"
#include "play/CampaignPictures.h"
#include "play/HouseClipStage.h"
#include "play/LevelScene.h"
#include "play/MenuScreens.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/HouseAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "ui/levelselect/LevelPictures.h"
#include "ui/levelselect/WorldSelectionScreen.h"

namespace jelly {

namespace {

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jellyslide-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. It returns
  // null on failure, which becomes an empty path.
  const char* made = ::mkdtemp(pattern.data());
  return made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

}  // namespace

GameSession::GameSession(World& world, std::optional<std::filesystem::path> dataFolder,
                         const WallClock& clock, const DeviceInfo& device)
    : world_(world) {
  if (dataFolder) {
    folder_ = *dataFolder;
  } else {
    folder_ = MakeTemporaryFolder();
    // Only a folder made here is removed later; if making it failed, nothing is owned and the
    // destructor deletes nothing.
    ownsFolder_ = !folder_.empty();
  }
  // The file system comes first, as the settings are built on it and the statistics on both.
  files_ = std::make_unique<FileSystem>(folder_);
  settings_ = std::make_unique<Settings>(*files_, world.log());
  analytics_ = std::make_unique<LocalAnalytics>(*files_, *settings_, world.log());
  AnalyticsController::Install(world, analytics_.get());
  PlatformServices& services = world.context().Get<PlatformServices>();
  services.files = files_.get();
  services.settings = settings_.get();
  services.clock = &clock;
  services.device = &device;
  world.context().Get<Resources>() = Resources::Game();
  pictures_ = std::make_unique<CampaignPictures>(world, Resources::Game());
  LevelPictures::Install(world, pictures_.get());
}

GameSession::~GameSession() {
  if (ownsFolder_) {
    std::error_code ignored;
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(folder_, ignored);
  }
}

bool GameSession::Start(const std::optional<std::string>& scene) {
  GameScenes::Options options;
  if (scene) {
    options.firstScene = *scene;
  }
  options.buildLevel = &LevelScene::Build;
  // Captures nothing and takes the world from `base`, so it can run after Start has returned.
  options.baseServices = [](GameObject& base) {
    AdsController& ads =
        base.world()
            .CreateObject(std::string(AdsController::kObjectName), &base.transform())
            .AddComponent<AdsController>();
    ads.network = std::make_unique<HouseAdNetwork>(
        ads.gameObject(),
        std::make_unique<HouseClipStage>(base.world(), base.world().context().Get<Resources>()));
  };
  SceneRegistry& registry = SceneRegistry::Of(world_);
  GameScenes::Register(registry, std::move(options));
  MenuScreens::Register(registry);
  WorldSelectionScreen::Register(registry);
  // Checked after all three registrations, since any of them may supply the name.
  if (scene && !registry.Has(*scene)) {
    world_.log().Error(SceneManager::UnknownScene(*scene));
    return false;
  }
  // A named scene still loads the base scene, which opens it through options.firstScene.
  return SceneManager::Of(world_).LoadScene(
      world_, scene ? WorldScenes::kBase : WorldScenes::kSplash, LoadSceneMode::Single);
}

bool GameSession::Settled() const {
  const SceneControl* control = SceneControl::Existing(world_);
  // One loaded scene is not enough, and neither is a world without a SceneControl.
  return control != nullptr && !control->isFading && SceneManager::Of(world_).sceneCount() > 1;
}

}  // namespace jelly
