#pragma once

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/Renderer.h"

namespace jelly {

// One hidden 64 x 64 window with a GLES 3.0 context for the whole test program (SDL's video is
// per process). Suites that draw derive from it; without a context they skip.
class GlContextTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kWindowSize{64, 64};

  static void SetUpTestSuite() {
    if (platform_) {
      return;
    }
    // Never needs a display: SDL's offscreen driver renders through EGL on the CPU.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    contextLog_.SetEcho(false);
    SdlPlatformOptions options;
    options.windowSize = kWindowSize;
    options.hidden = true;
    options.resizable = false;
    platform_ = SdlPlatform::Create(options, contextLog_);
    if (platform_) {
      renderer_ = std::make_unique<Renderer>();
      if (!renderer_->Prepare(contextLog_)) {
        renderer_.reset();
      }
    }
  }

  void SetUp() override {
    if (!platform_ || !renderer_) {
      GTEST_SKIP() << "No GLES 3.0 context could be created on this machine";
    }
  }

  static SdlPlatform& platform() { return *platform_; }
  static Renderer& renderer() { return *renderer_; }
  static Log& contextLog() { return contextLog_; }

 private:
  inline static Log contextLog_;
  inline static std::unique_ptr<SdlPlatform> platform_;
  inline static std::unique_ptr<Renderer> renderer_;
};

}  // namespace jelly
