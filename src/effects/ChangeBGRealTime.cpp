/*
 * Switches the scenery between themes. Each mode fills in a Theme and hands it to Apply, which
 * shows that theme's objects, hides the other backgrounds, and sets light and camera colour only
 * where the theme gives them. Whatever a theme leaves out stays as the earlier one set it.
 */
#include "effects/ChangeBGRealTime.h"

#include "core/EditorTextInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"

namespace jelly {

namespace {

// Splits 0xRRGGBB into parts from 0 to 1: 0x312C93 is 49, 44 and 147, so about 0.19, 0.17 and
// 0.58, with alpha 1.
constexpr glm::vec4 Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          1.0f};
}

}  // namespace

void ChangeBGRealTime::EditorMode() {
  // Gives no ambient light, so the editor keeps that of the mode before it.
  Apply({backgrounds.editorBG, nullptr, std::nullopt, Hex(0x312C93)});
}

void ChangeBGRealTime::PurpleHazeMode() {
  Apply({backgrounds.purpleBG, backgrounds.purpleImage,
         Ambient{glm::vec3(1.0f), glm::vec3(0.358f), {1.0f, 0.0f, 0.425f}}, std::nullopt});
}

void ChangeBGRealTime::MatrixMode() {
  Apply({backgrounds.matrixBG, nullptr,
         Ambient{glm::vec3(1.0f), glm::vec3(0.123f), glm::vec3(0.0f)}, Hex(0x000000)});
}

void ChangeBGRealTime::WhitePalaceMode() {
  Apply({backgrounds.whiteBG, nullptr,
         Ambient{glm::vec3(0.755f), {0.764151f, 0.6568701f, 0.703f}, glm::vec3(0.415f)},
         Hex(0x222222)});
}

void ChangeBGRealTime::Apply(const Theme& theme) {
  for (GameObject* bg : {backgrounds.editorBG, backgrounds.purpleBG, backgrounds.purpleImage,
                         backgrounds.matrixBG, backgrounds.whiteBG}) {
    if (bg != nullptr) {
      // A theme's null alsoShown matches nothing, as null backgrounds are skipped above.
      bg->SetActive(bg == theme.shown || bg == theme.alsoShown);
    }
  }
  if (theme.ambient) {
    RenderSettings& light = world().context().Get<RenderSettings>();
    light.ambientSky = theme.ambient->sky;
    light.ambientEquator = theme.ambient->equator;
    light.ambientGround = theme.ambient->ground;
  }
  if (theme.background && mainCamera != nullptr) {
    mainCamera->SetBackgroundColor(*theme.background);
  }
  for (Component* c : world().FindObjectsOfType<Component>()) {
    if (auto* editor = dynamic_cast<EditorTextInfo*>(c)) {
      editor->UpdateTextInfo("DEFAULT");
      // Only the first text found is told; with none, the theme still changes.
      return;
    }
  }
}

}  // namespace jelly
