#include "app/GameApp.h"

#include "app/DemoStage.h"
#include "core/InputManager.h"
#include "engine/Camera.h"
#include "levelfiles/ScreenShootSave.h"
#include "platform/DataFolder.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/PngFile.h"
#include "render/Renderer.h"

namespace jelly {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

int GameApp::Run() {
  Log& log = world_.log();
  const bool screenshot = options_.screenshot.has_value();
  SdlPlatformOptions windowOptions;
  windowOptions.hidden = screenshot;
  platform_ = SdlPlatform::Create(windowOptions, log);
  if (!platform_) {
    return 1;
  }
  if (!screenshot) {
    if (const auto folder =
            ResolveDataFolder({options_.dataDir, SdlPlatform::PrefPath(log)}, log)) {
      log.Info("Data folder " + folder->string());
    }
  }
  renderer_ = Renderer::Create(log);
  if (!renderer_) {
    return 1;
  }
  // Level thumbnails are drawn by this renderer.
  ScreenShootSave::SetRenderer(world_, [this](const Camera& camera, glm::ivec2 size) {
    return renderer_->Capture(camera, size);
  });
  BuildDemoStage(world_);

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

bool GameApp::Frame(const RenderTarget* target) {
  SdlPlatform& platform = *platform_;
  Renderer& renderer = *renderer_;
  // The game's input manager takes in what the platform gathers, at the start of the step.
  InputFrame& input = InputManager::Connect(world_);
  if (!platform.BeginFrame(input) || input.keys.Pressed(Key::Escape)) {
    return false;
  }
  world_.SetScreenSize(target != nullptr ? target->size() : platform.screenSize());
  world_.Step(platform.frameTime());
  if (Camera* camera = Camera::Main(world_)) {
    if (target != nullptr) {
      renderer.Render(world_, *camera, *target);
    } else {
      renderer.RenderToScreen(world_, *camera, platform.screenSize());
    }
  }
  platform.EndFrame();
  return true;
}

}  // namespace jelly
