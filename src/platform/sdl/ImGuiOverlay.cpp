#include "platform/sdl/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <functional>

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

bool ImGuiOverlay::Filter(const void* raw) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!shown_) {
    return false;
  }
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiOverlay::Draw(const DeveloperPanel& panel) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  // The bottom left corner is the one no screen of the game uses for a button.
  ImGui::SetNextWindowPos(ImVec2(kMargin, io.DisplaySize.y - kMargin), ImGuiCond_Always,
                          ImVec2(0.0f, 1.0f));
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
