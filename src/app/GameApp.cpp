#include "app/GameApp.h"

#include <iostream>
#include <ostream>

#include "app/AppAudio.h"
#include "app/HeadlessRun.h"
#include "app/LevelCompleteOverlay.h"
#include "app/PlayableLevel.h"
#include "app/TurnButtonOverlay.h"
#include "audio/AudioManagerExtended.h"
#include "audio/WorldMusic.h"
#include "core/InputManager.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/Camera.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "levelfiles/ScreenShootSave.h"
#include "looks/WorldMoodVotes.h"
#include "platform/DataFolder.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/OverlayRenderer.h"
#include "render/PngFile.h"
#include "render/Renderer.h"
#include "render/UiRenderer.h"
#include "ui/UiGallery.h"

namespace jelly {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

std::optional<int> GameApp::LoadScene(std::ostream& err) {
  SceneRegistry& registry = SceneRegistry::Of(world_);
  registry.Register(UiGallery::kSceneName, &UiGallery::Build);
  if (!SceneManager::Of(world_).LoadScene(world_, *options_.scene, LoadSceneMode::Single)) {
    err << "jellyslide: no scene named \"" << *options_.scene << "\"\n";
    return 2;
  }
  return std::nullopt;
}

std::optional<int> GameApp::LoadLevel(std::ostream& err) {
  std::string error;
  std::optional<std::string> text;
  if (options_.levelText) {
    text = PlayableLevel::ReadFile(*options_.levelText, error);
    if (!text) {
      err << "jellyslide: level text: " << error << "\n";
      return 2;
    }
  } else {
    text = PlayableLevel::DemoText(world_.log());
    if (!text) {
      return 1;
    }
  }
  std::optional<LevelChallenges> stage;
  if (options_.challenges) {
    stage = HeadlessRun::LoadChallenges(*options_.challenges, error);
    if (!stage) {
      err << "jellyslide: challenges " << options_.challenges->string() << ": " << error << "\n";
      return 2;
    }
  }
  level_ = PlayableLevel::Build(world_, *text, error, stage ? &*stage : nullptr);
  if (level_ == nullptr) {
    err << "jellyslide: level text "
        << (options_.levelText ? options_.levelText->string() : "of the demo level") << ": "
        << error << "\n";
    return options_.levelText ? 2 : 1;
  }
  if (options_.yaw) {
    LevelCamera& rig = *level_->GetLevelCamera();
    rig.transform().SetLocalEulerAngles({0.0f, *options_.yaw, 0.0f});
    rig.FixCameraPrespective();
  }
  return std::nullopt;
}

int GameApp::Run(std::ostream& err) {
  Log& log = world_.log();
  // A bad level text is reported before any window opens.
  if (const std::optional<int> failed = options_.scene ? LoadScene(err) : LoadLevel(err)) {
    return *failed;
  }
  const bool screenshot = options_.screenshot.has_value();
  // Drawing a game nobody can see would only burn the machine.
  if (!screenshot && !SdlPlatform::CanShowWindow()) {
    err << "jellyslide: no display to play on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Ask for --screenshot FILE.png or --headless, or choose a video driver with "
           "SDL_VIDEODRIVER (offscreen draws where nobody sees it).\n";
    return 2;
  }
  SdlPlatformOptions windowOptions;
  windowOptions.hidden = screenshot;
  windowOptions.windowSize = options_.windowSize.value_or(windowOptions.windowSize);
  platform_ = SdlPlatform::Create(windowOptions, log);
  if (!platform_) {
    return 1;
  }
  if (!screenshot) {
    if (const auto folder = ResolveDataFolder(
            {options_.dataDir, [&log] { return SdlPlatform::PrefPath(log); }}, log)) {
      log.Info("Data folder " + folder->string());
      OpenSettings(*folder);
    }
    StartAudio();
  }
  renderer_ = Renderer::Create(log);
  overlay_ = OverlayRenderer::Create(log);
  ui_ = UiRenderer::Create(log);
  pacer_ = std::make_unique<FramePacer>();
  if (!renderer_ || !overlay_ || !ui_) {
    return 1;
  }
  // Level thumbnails are drawn by this renderer.
  ScreenShootSave::SetRenderer(world_, [this](const Camera& camera, glm::ivec2 size) {
    return renderer_->Capture(camera, size);
  });

  std::unique_ptr<RenderTarget> target;
  if (screenshot) {
    target = RenderTarget::Create(platform_->screenSize(), log);
    if (!target) {
      return 1;
    }
  }
  const int frameLimit = options_.frames.value_or(screenshot ? 1 : 0);
  for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
    if (!Frame(target.get())) {
      break;
    }
  }
  if (screenshot) {
    return WritePng(target->ReadPixels(), *options_.screenshot, log) ? 0 : 1;
  }
  return 0;
}

void GameApp::OpenSettings(const std::filesystem::path& folder) {
  files_ = std::make_unique<FileSystem>(folder);
  settings_ = std::make_unique<Settings>(*files_, world_.log());
  PlatformServices& services = world_.context().Get<PlatformServices>();
  services.files = files_.get();
  services.settings = settings_.get();
}

void GameApp::StartAudio() {
  audio_ = AppAudio::Open(OpenAlAudio::Output::System, world_.log());
  if (!audio_) {
    return;
  }
  AudioManagerExtended& manager = audio_->Attach(world_);
  // A level outside the campaign has no world in its name: it plays the loop of its look.
  if (world_.context().Get<LevelServices>().sceneName.empty()) {
    manager.PlayMusicWithCrossFade(
        manager.LoadClip(WorldMusic::OfMood(world_.context().Get<WorldMoodVotes>().shown)),
        AudioManagerExtended::kTransitionTime);
  }
}

bool GameApp::Frame(const RenderTarget* target) {
  SdlPlatform& platform = *platform_;
  // The game's input manager takes in what the platform gathers, at the start of the step.
  InputFrame& input = InputManager::Connect(world_);
  if (!platform.BeginFrame(input) || input.keys.Pressed(Key::Escape)) {
    return false;
  }
  if (audio_) {
    audio_->device().SetSuspended(!platform.inFront());
  }
  const glm::ivec2 size = target != nullptr ? target->size() : platform.screenSize();
  world_.SetScreenSize(size);
  LevelCamera* rig = level_ != nullptr ? level_->GetLevelCamera() : nullptr;
  if (rig != nullptr) {
    rig->SetRotationButton(TurnButtonOverlay::Place(size, rig->RotationButton()));
  }
  world_.Step(platform.frameTime());
  const bool ended =
      level_ != nullptr && LevelManager::levelState(world_) == LevelManager::State::END;
  // R is the controller's own; a tap or click on the banner plays the level again too.
  if (ended && InputManager::Of(world_).IsTapUp()) {
    level_->RepeatLevel();
  }
  if (Camera* camera = Camera::Main(world_)) {
    if (target != nullptr) {
      renderer_->Render(world_, *camera, *target);
    } else {
      renderer_->RenderToScreen(world_, *camera, size);
    }
  }
  if (rig != nullptr) {
    overlay_->Draw(
        ended ? LevelCompleteOverlay::Build(size) : TurnButtonOverlay::Build(rig->RotationButton()),
        size, target);
  }
  // The interface goes over everything the stage drew.
  ui_->Draw(world_, size, target);
  if (options_.stats) {
    const RenderStats& stats = renderer_->lastFrameStats();
    std::cout << "frame " << world_.frameCount() << ": " << stats.drawCalls << " draw calls, "
              << stats.triangles << " triangles, " << ui_->lastDrawCalls()
              << " interface draw calls\n";
  }
  pacer_->FrameDrawn();
  platform.EndFrame();
  return true;
}

}  // namespace jelly
