#include "app/GameApp.h"

#include "app/DemoStage.h"
#include "engine/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Input.h"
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
  auto platform = SdlPlatform::Create(windowOptions, log);
  if (!platform) {
    return 1;
  }
  if (!screenshot) {
    if (const auto folder =
            ResolveDataFolder({options_.dataDir, SdlPlatform::PrefPath(log)}, log)) {
      log.Info("Data folder " + folder->string());
    }
  }
  auto renderer = Renderer::Create(log);
  if (!renderer) {
    return 1;
  }
  BuildDemoStage(world_);

  std::unique_ptr<RenderTarget> target;
  if (screenshot) {
    target = RenderTarget::Create(platform->screenSize(), log);
    if (!target) {
      return 1;
    }
  }
  const int frameLimit = options_.frames.value_or(screenshot ? 1 : 0);
  for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
    if (!Frame(*platform, *renderer, target.get())) {
      break;
    }
  }
  if (screenshot) {
    return WritePng(target->ReadPixels(), *options_.screenshot, log) ? 0 : 1;
  }
  return 0;
}

bool GameApp::Frame(Platform& platform, Renderer& renderer, const RenderTarget* target) {
  // The game's input layer reads the frame's input from the world's context.
  InputFrame& input = world_.context().Get<InputFrame>();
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
