#include "platform/sdl/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/sdl/SdlPlatform.h"

namespace jelly {

namespace {

// DejaVu has every Catalan and Spanish letter the string tables use.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 18.0f;
constexpr float kMargin = 16.0f;

}  // namespace

std::unique_ptr<ImGuiOverlay> ImGuiOverlay::Create(SdlPlatform& platform, Log& log) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the overlay is kept between runs.
  io.IniFilename = nullptr;
  std::error_code error;
  if (std::filesystem::is_regular_file(kFont, error)) {
    io.Fonts->AddFontFromFileTTF(kFont, kFontSize);
  }
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(platform.window(), platform.glContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 300 es")) {
    log.Error("The developer overlay cannot draw in this window");
    ImGui::DestroyContext();
    return nullptr;
  }
  return std::make_unique<ImGuiOverlay>(Passkey(), platform);
}

ImGuiOverlay::ImGuiOverlay(Passkey, SdlPlatform& platform) : platform_(platform) {
  platform_.SetEventFilter([this](const SDL_Event& event) { return Filter(&event); });
}

ImGuiOverlay::~ImGuiOverlay() {
  platform_.SetEventFilter(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

namespace {

// A press and its release, told apart from the others: a mouse button, or a finger.
std::int64_t PressOf(const SDL_Event& event) {
  return event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP
             ? static_cast<std::int64_t>(event.tfinger.fingerId)
             : -static_cast<std::int64_t>(event.button.button);
}

}  // namespace

// Pointer events belong to the overlay by where they fall, the panel being its only window:
// ImGui's own idea of what is under the pointer comes from the motion it has seen, and a first
// press into the window, or a finger, comes with none before it.
bool ImGuiOverlay::Filter(const void* raw) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  ImGui_ImplSDL2_ProcessEvent(&event);
  switch (event.type) {
    case SDL_WINDOWEVENT:
      // A window that lost the focus hears no more releases (the platform cancels its touches
      // too): a press kept for ever would take the next release, and all motion, from the game.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        presses_.clear();
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      // The same button or finger down again: its release was lost on the way.
      std::erase(presses_, PressOf(event));
      if (!shown_ || !OverPanel(PointOf(raw))) {
        return false;
      }
      presses_.push_back(PressOf(event));
      return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      // A release goes where its press went: a game that saw only the press would hold it for
      // ever, and one that saw only the release would tap what lies under the panel.
      return std::erase(presses_, PressOf(event)) > 0;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        // A button the motion no longer reports held was let go where the window did not hear.
        std::erase_if(presses_, [&event](std::int64_t press) {
          return press < 0 && (event.motion.state & SDL_BUTTON(-press)) == 0;
        });
      }
      return shown_ && (OverPanel(PointOf(raw)) || !presses_.empty());
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      return shown_ && OverPanel({static_cast<float>(x), static_cast<float>(y)});
    }
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return shown_ && ImGui::GetIO().WantCaptureKeyboard;
    default:
      return false;
  }
}

glm::vec2 ImGuiOverlay::PointOf(const void* raw) const {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  if (event.type == SDL_FINGERDOWN) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(platform_.window(), &w, &h);
    return {event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)};
  }
  if (event.type == SDL_MOUSEMOTION) {
    return {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
  }
  return {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
}

bool ImGuiOverlay::OverPanel(glm::vec2 at) const {
  return at.x >= panelMin_.x && at.y >= panelMin_.y && at.x < panelMax_.x && at.y < panelMax_.y;
}

void ImGuiOverlay::Draw(const DeveloperPanel& panel) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  // The bottom left corner, clear of a level's stage, unless it would hide a control the game
  // shows there (a world screen's mode button in a tall window): then the place that hides the
  // least. Its size is known once it has been drawn.
  const glm::vec2 size = panelMax_ - panelMin_;
  if (size.x > 0.0f && size.y > 0.0f) {
    const glm::vec2 at = panel.Place(size, {io.DisplaySize.x, io.DisplaySize.y}, kMargin);
    ImGui::SetNextWindowPos(ImVec2(at.x, at.y), ImGuiCond_Always);
  } else {
    ImGui::SetNextWindowPos(ImVec2(kMargin, io.DisplaySize.y - kMargin), ImGuiCond_Always,
                            ImVec2(0.0f, 1.0f));
  }
  ImGui::SetNextWindowBgAlpha(0.85f);
  std::function<void()> pressed;
  if (ImGui::Begin(panel.title.c_str(), nullptr,
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                       ImGuiWindowFlags_NoSavedSettings)) {
    for (const DeveloperPanel::Action& action : panel.actions) {
      if (ImGui::Button(action.label.c_str(), ImVec2(-1.0f, 0.0f))) {
        pressed = action.run;
      }
    }
    if (!panel.lines.empty()) {
      ImGui::Separator();
    }
    for (const std::string& line : panel.lines) {
      ImGui::TextUnformatted(line.c_str());
    }
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 extent = ImGui::GetWindowSize();
    panelMin_ = {pos.x, pos.y};
    panelMax_ = {pos.x + extent.x, pos.y + extent.y};
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  shown_ = true;
  // After drawing: an action may change what the panel shows.
  if (pressed) {
    pressed();
  }
}

}  // namespace jelly
