#include "app/GameApp.h"

#include <algorithm>
#include <future>
#include <iostream>
#include <ostream>

#include "app/PreviewScenes.h"
#include "audio/AudioManagerExtended.h"
#include "audio/WorldMusic.h"
#include "core/InputManager.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/Camera.h"
#include "flow/LevelScreenHandlers.h"
#include "flow/SceneManager.h"
#include "flow/SceneRegistry.h"
#include "flow/WorldScenes.h"
#include "image/PngFile.h"
#include "levelfiles/ScreenShootSave.h"
#include "localisation/LanguageManager.h"
#include "localisation/Resources.h"
#include "looks/WorldMoodVotes.h"
#include "platform/DataFolder.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/ImGuiOverlay.h"
#include "platform/sdl/SdlPlatform.h"
#include "play/AppAudio.h"
#include "play/GameSession.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"
#include "render/Renderer.h"
#include "render/UiRenderer.h"
#include "services/ClipStage.h"
#include "services/GameCheatsController.h"
#include "services/HouseClipScreen.h"
#include "ui/Theme.h"
#include "ui/UiGallery.h"

namespace jelly {

namespace {

// The window sizes a start restores, in window points: the smallest the screens are laid out
// for, and a bound on a damaged setting.
constexpr int kMinWindowSide = 320;
constexpr int kMaxRestoredSide = 8192;
// A screenshot of a screen waits at most this many frames for the start and its fades.
constexpr int kSettleFrameLimit = 600;
// A developer build has the cheats panel in every start.
#ifdef JELLY_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif
// What a screen with no stage shows behind its interface (the splash's backdrop among them):
// the warm off-white of the panels.
constexpr glm::vec4 kBackdrop = Theme::kPanel;

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

std::optional<int> GameApp::LoadLevel(std::ostream& err) {
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(*options_.levelText, error);
  if (!text) {
    err << "jellyslide: level text: " << error << "\n";
    return 2;
  }
  std::optional<LevelChallenges> stage;
  if (options_.challenges) {
    stage = HeadlessRun::LoadChallenges(*options_.challenges, error);
    if (!stage) {
      err << "jellyslide: challenges " << options_.challenges->string() << ": " << error << "\n";
      return 2;
    }
  }
  LevelManager* level = PlayableLevel::Build(world_, *text, error, stage ? &*stage : nullptr);
  if (level == nullptr) {
    err << "jellyslide: level text " << options_.levelText->string() << ": " << error << "\n";
    return 2;
  }
  LevelScreenHandlers::Bind(LevelScreens::Build(world_.CreateObject("LevelInterface"), level,
                                                stage ? &*stage : nullptr, false));
  if (options_.yaw) {
    LevelCamera& rig = *level->GetLevelCamera();
    rig.transform().SetLocalEulerAngles({0.0f, *options_.yaw, 0.0f});
    rig.FixCameraPrespective();
  }
  return std::nullopt;
}

int GameApp::Run(std::ostream& err) {
  if (options_.inputScript) {
    return ScreenshotAfterScript(err);
  }
  Log& log = world_.log();
  // A bad level text is reported before any window opens.
  if (options_.levelText) {
    if (const std::optional<int> failed = LoadLevel(err)) {
      return *failed;
    }
  }
  const bool screenshot = options_.screenshot.has_value();
  // Drawing a game nobody can see would only burn the machine.
  if (!screenshot && !SdlPlatform::CanShowWindow()) {
    err << "jellyslide: no display to play on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Ask for --screenshot FILE.png or --headless, or choose a video driver with "
           "SDL_VIDEODRIVER (offscreen draws where nobody sees it).\n";
    return 2;
  }
  // A screenshot keeps to a folder of its own unless one is named.
  std::optional<std::filesystem::path> folder;
  if (options_.dataDir || !screenshot) {
    folder =
        ResolveDataFolder({options_.dataDir, [&log] { return SdlPlatform::PrefPath(log); }}, log);
    if (folder) {
      log.Info("Data folder " + folder->string());
    }
  }
  // The sound device opens on a thread of its own, its log lines kept until it joins. A start
  // at the splash opens it once the first frame is up (the splash plays nothing, and opened
  // beside the window it held the window up), and takes it as soon as it is open or at the
  // latest once the splash hands over. Any other start opens it beside the window and takes it
  // before its first scene, which may start its music at once.
  Log audioLog;
  audioLog.SetEcho(false);
  audioLog.StartCapture();
  // Set here, before the thread: the window's side reads the environment all the while.
  OpenAlAudio::QuietLibrary();
  std::future<std::unique_ptr<AppAudio>> audio;
  const auto openSound = [&audio, &audioLog] {
    audio = std::async(std::launch::async, [&audioLog] {
      return AppAudio::Open(OpenAlAudio::Output::System, audioLog);
    });
  };
  const bool splashStart = !options_.scene && !options_.levelText;
  bool soundAsked = screenshot || !splashStart;
  if (!screenshot && !splashStart) {
    openSound();
  }
  session_ = std::make_unique<GameSession>(world_, folder, clock_, device_);
  Settings& settings = session_->settings();

  SdlPlatformOptions windowOptions;
  windowOptions.hidden = screenshot;
  if (options_.windowSize) {
    windowOptions.windowSize = *options_.windowSize;
  } else if (!screenshot) {
    windowOptions.windowSize =
        glm::clamp(glm::ivec2(settings.GetInt(kWindowWidthSetting, windowOptions.windowSize.x),
                              settings.GetInt(kWindowHeightSetting, windowOptions.windowSize.y)),
                   glm::ivec2(kMinWindowSide), glm::ivec2(kMaxRestoredSide));
    windowOptions.fullscreen = settings.GetInt(kFullscreenSetting, 0) != 0;
  }
  platform_ = SdlPlatform::Create(windowOptions, log);
  if (!platform_) {
    return 1;
  }
  // Text fields type through the window.
  world_.context().Get<PlatformServices>().textInput = platform_.get();
  world_.context().Get<PlatformServices>().actions = platform_.get();
  ui_ = std::make_unique<UiRenderer>();
  // Read while the first frame is drawn and the shaders build.
  ui_->PrefetchAtlas(world_, platform_->screenSize());
  renderer_ = std::make_unique<Renderer>();
  pacer_ = std::make_unique<FramePacer>();
  // Level thumbnails are drawn by this renderer.
  ScreenShootSave::SetRenderer(world_, [this](const Camera& camera, glm::ivec2 size) {
    return renderer_->Capture(camera, size);
  });
  if (audio.valid()) {
    StartAudio(audio.get(), audioLog);
  }
  if (const auto root = Resources::Game().root()) {
    log.Info("Game data " + root->string());
  }
  // Developer screens come with the game's own.
  SceneRegistry::Of(world_).Register(std::string(UiGallery::kSceneName), &UiGallery::Build);
  PreviewScenes::Register(SceneRegistry::Of(world_));
  if (!options_.levelText && !session_->Start(options_.scene)) {
    err << "jellyslide: no scene named \"" << *options_.scene << "\"\n";
    return 2;
  }
  if (options_.language) {
    LanguageManager::Choose(world_, *options_.language);
  }
  if (options_.developer || kDeveloperBuild) {
    StartCheats();
  }

  std::unique_ptr<RenderTarget> target;
  if (screenshot) {
    target = RenderTarget::Create(platform_->screenSize(), log);
    if (!target) {
      return 1;
    }
    // A screenshot of a screen shows it once it is up, not the black of its fade.
    for (int frame = 0; options_.scene && !session_->Settled() && frame < kSettleFrameLimit;
         ++frame) {
      if (!Frame(target.get())) {
        break;
      }
    }
  }
  const int frameLimit = options_.frames.value_or(screenshot ? 1 : 0);
  for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
    if (!Frame(target.get())) {
      break;
    }
    if (!soundAsked) {
      soundAsked = true;
      openSound();
    } else if (audio.valid() &&
               (audio.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
                SceneManager::Of(world_).activeScene() != WorldScenes::kSplash)) {
      StartAudio(audio.get(), audioLog);
    }
  }
  KeepWindow();
  if (shadersTried_ && !shadersBuilt_) {
    return 1;
  }
  if (screenshot) {
    return WritePng(target->ReadPixels(), *options_.screenshot, log) ? 0 : 1;
  }
  return 0;
}

void GameApp::StartAudio(std::unique_ptr<AppAudio> audio, const Log& opening) {
  for (const LogLine& line : opening.Captured()) {
    world_.log().Write(line.level, line.text);
  }
  audio_ = std::move(audio);
  if (!audio_) {
    return;
  }
  AudioManagerExtended& manager = audio_->Attach(world_);
  // A level outside the campaign has no world in its name: it plays the loop of its look.
  if (options_.levelText) {
    manager.PlayMusicWithCrossFade(
        manager.LoadClip(WorldMusic::OfMood(world_.context().Get<WorldMoodVotes>().shown)),
        AudioManagerExtended::kTransitionTime);
  }
}

void GameApp::Draw(World& world, glm::ivec2 size, const RenderTarget* target) {
  if (Camera* camera = Camera::Main(world)) {
    if (target != nullptr) {
      renderer_->Render(world, *camera, *target);
    } else {
      renderer_->RenderToScreen(world, *camera, size);
    }
  } else {
    Renderer::Clear(kBackdrop, size, target);
  }
  // The interface goes over everything the stage drew, the scene control's fade on top.
  ui_->Draw(world, size, target);
  DrawRewardClip(world, target);
}

int GameApp::ScreenshotAfterScript(std::ostream& err) {
  // The script plays as a headless run does, on a screen of the picture's size; only then does
  // a context open to draw where it left the game.
  return HeadlessRun::Main(options_, std::cout, err, [this, &err](HeadlessRun& run) {
    World& world = run.world();
    Log& log = world.log();
    SdlPlatformOptions hidden;
    hidden.hidden = true;
    hidden.windowSize = options_.windowSize.value_or(HeadlessRun::kScreenSize);
    platform_ = SdlPlatform::Create(hidden, log);
    if (platform_) {
      renderer_ = std::make_unique<Renderer>();
      ui_ = std::make_unique<UiRenderer>();
    }
    const bool ready = platform_ && renderer_->Prepare(log) && ui_->Prepare(log);
    const auto target = ready ? RenderTarget::Create(hidden.windowSize, log) : nullptr;
    if (!target) {
      err << "jellyslide: nothing to draw the screenshot with\n";
      return 1;
    }
    Draw(world, target->size(), target.get());
    return WritePng(target->ReadPixels(), *options_.screenshot, log) ? 0 : 1;
  });
}

void GameApp::DrawRewardClip(World& world, const RenderTarget* target) {
  const HouseClipScreen* clip = HouseClipScreen::Playing(world);
  ClipStage* stage = clip != nullptr ? clip->stage() : nullptr;
  World* stageWorld = stage != nullptr ? stage->stageWorld() : nullptr;
  Camera* camera = stage != nullptr ? stage->camera() : nullptr;
  if (stageWorld == nullptr || camera == nullptr) {
    return;
  }
  const ui::Rect area = clip->videoRect();
  const glm::ivec2 size = glm::max(glm::ivec2(area.size()), glm::ivec2(1));
  if (!clipTarget_ || clipTarget_->size() != size) {
    clipTarget_ = RenderTarget::Create(size, world.log());
    if (!clipTarget_) {
      return;
    }
  }
  renderer_->Render(*stageWorld, *camera, *clipTarget_);
  clipTarget_->BlitInto(target, glm::ivec2(area.min));
}

void GameApp::StartCheats() {
  GameObject& holder = world_.CreateObject("Developer");
  SceneManager::Of(world_).DontDestroyOnLoad(holder);
  cheats_ = &GameCheatsController::Build(holder);
  cheats_->ShowHolder();
  overlay_ = ImGuiOverlay::Create(*platform_, world_.log());
}

void GameApp::DrawCheats(const RenderTarget* target) {
  if (!overlay_) {
    return;
  }
  std::optional<DeveloperPanel> panel = cheats_->Panel();
  if (!panel) {
    overlay_->Skip();
    return;
  }
  const RenderStats& stats = renderer_->lastFrameStats();
  panel->lines = {
      std::to_string(stats.drawCalls) + " draw calls, " + std::to_string(stats.triangles) +
          " triangles",
      std::to_string(ui_->lastDrawCalls()) + " interface draw calls",
      "Frame " + std::to_string(static_cast<int>(platform_->frameTime() * 1000.0f + 0.5f)) + " ms",
  };
  if (target != nullptr) {
    target->Bind();
  }
  overlay_->Draw(*panel);
}

void GameApp::KeepWindow() {
  if (options_.screenshot || options_.windowSize) {
    return;
  }
  Settings& settings = session_->settings();
  const glm::ivec2 size = platform_->windowedSize();
  const int fullscreen = platform_->fullscreen() ? 1 : 0;
  if (settings.GetInt(kWindowWidthSetting) != size.x) {
    settings.SetInt(kWindowWidthSetting, size.x);
  }
  if (settings.GetInt(kWindowHeightSetting) != size.y) {
    settings.SetInt(kWindowHeightSetting, size.y);
  }
  if (settings.GetInt(kFullscreenSetting, -1) != fullscreen) {
    settings.SetInt(kFullscreenSetting, fullscreen);
  }
}

bool GameApp::Frame(const RenderTarget* target) {
  SdlPlatform& platform = *platform_;
  // The game's input manager takes in what the platform gathers, at the start of the step.
  InputFrame& input = InputManager::Connect(world_);
  const bool wasFullscreen = platform.fullscreen();
  if (!platform.BeginFrame(input)) {
    return false;
  }
  if (audio_) {
    audio_->device().SetSuspended(!platform.inFront());
  }
  if (platform.fullscreen() != wasFullscreen) {
    KeepWindow();
  }
  const glm::ivec2 size = target != nullptr ? target->size() : platform.screenSize();
  world_.SetScreenSize(size);
  world_.Step(platform.frameTime());
  Draw(world_, size, target);
  DrawCheats(target);
  if (options_.stats) {
    const RenderStats& stats = renderer_->lastFrameStats();
    std::cout << "frame " << world_.frameCount() << ": " << stats.drawCalls << " draw calls, "
              << stats.triangles << " triangles, " << ui_->lastDrawCalls()
              << " interface draw calls\n";
  }
  pacer_->FrameDrawn();
  platform.EndFrame();
  if (target == nullptr) {
    NoteStartTimes();
  }
  if (!shadersTried_) {
    // The first frame is up before the shaders build when it needs none (the splash's is its
    // backdrop alone): they build now, while it shows, and a start without them ends here.
    shadersTried_ = true;
    shadersBuilt_ = renderer_->Prepare(world_.log()) && ui_->Prepare(world_.log());
  }
  return shadersBuilt_;
}

void GameApp::NoteStartTimes() {
  const auto since = [this] {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - started_)
                              .count()) +
           " ms";
  };
  if (!firstFrameNoted_) {
    firstFrameNoted_ = true;
    world_.log().Info("First frame drawn after " + since());
  }
  if (!menuNoted_ && session_->Settled() &&
      SceneManager::Of(world_).activeScene() == WorldScenes::kMenu) {
    menuNoted_ = true;
    world_.log().Info("The menu takes input after " + since());
  }
}

}  // namespace jelly
