#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "platform/DeveloperPanel.h"

namespace jelly {

class SdlPlatform;

// The developer overlay: Dear ImGui drawn with GLES 3 over whatever the frame drew, in the
// platform's window. It takes the window's events first and keeps the ones it uses while a
// panel shows.
class ImGuiOverlay {
 public:
  class Passkey {
    friend class ImGuiOverlay;
    Passkey() = default;
  };

  // Null (logged) when ImGui cannot draw in the platform's context. The platform must outlive
  // the overlay.
  static std::unique_ptr<ImGuiOverlay> Create(SdlPlatform& platform, Log& log);
  ImGuiOverlay(Passkey, SdlPlatform& platform);
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;
  ~ImGuiOverlay();

  // The panel in a window at the bottom left, over the bound framebuffer; a pressed button runs
  // its action before this returns.
  void Draw(const DeveloperPanel& panel);
  // A frame without the panel: the overlay lets the game have every event again.
  void Skip() { shown_ = false; }

 private:
  bool Filter(const void* event);
  // Where a pointer event falls, in window coordinates.
  glm::vec2 PointOf(const void* event) const;
  bool OverPanel(glm::vec2 at) const;

  SdlPlatform& platform_;
  bool shown_ = false;
  // Where the panel was last drawn, in window coordinates.
  glm::vec2 panelMin_{0.0f};
  glm::vec2 panelMax_{0.0f};
  // The presses that fell on the panel and whose release has not come yet.
  std::vector<std::int64_t> presses_;
};

}  // namespace jelly
