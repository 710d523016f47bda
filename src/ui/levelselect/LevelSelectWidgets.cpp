/*
 * Assembles the level-select pieces by creating plain widgets through Widgets or LocalisedWidgets
 * and then setting their size, colour and behaviour. Screen prepares the sky, camera and canvas,
 * and the element it returns is the parent for the rest. RoundButton and PillButton both add a
 * shadow and ButtonFX to a plain button, differing in what they put inside it.
 */
#include "ui/levelselect/LevelSelectWidgets.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonFX.h"
#include "ui/LocalisedWidgets.h"

namespace jelly {

using ui::Widgets;

ui::RectTransform& LevelSelectWidgets::Screen(GameObject& root, const WorldSelectLook& look,
                                              const std::string& canvasName) {
  World& world = root.world();
  // The sky settings sit in the world's context, not under root, so a second screen built in the
  // same world replaces this one's colours.
  RenderSettings& sky = world.context().Get<RenderSettings>();
  sky.skyGradient = true;
  sky.skyTop = look.skyTop;
  sky.skyBottom = look.skyBottom;
  GameObject& cameraObject = world.CreateObject("Main Camera", &root.transform());
  cameraObject.SetTag("MainCamera");
  // The camera clears to the gradient's bottom colour, so the two agree where they meet.
  cameraObject.AddComponent<Camera>().SetBackgroundColor(look.skyBottom);

  ui::Canvas& canvas = Widgets::CreateCanvas(world, canvasName);
  // CreateCanvas takes no parent, so the canvas is moved under root here to live and go with the
  // rest of the screen.
  canvas.transform().SetParent(&root.transform());
  ui::RectTransform& screen = Widgets::RectOf(canvas.gameObject());
  return screen;
}

ui::RectTransform& LevelSelectWidgets::Place(GameObject& object, glm::vec2 anchor, glm::vec2 pivot,
                                             glm::vec2 size, glm::vec2 position) {
  return Widgets::RectOf(object)
      .SetAnchor(anchor)
      .SetPivot(pivot)
      .SetSizeDelta(size)
      .SetAnchoredPosition(position);
}

ui::Image& LevelSelectWidgets::Icon(ui::RectTransform& parent, const std::string& name,
                                    const std::string& sprite, glm::vec4 color, float size) {
  ui::Image& icon = Widgets::CreateImage(parent, name, sprite, color);
  // An icon usually lies on top of a button; if it took raycasts, it could catch the tap meant for
  // the button below.
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  // The size is a square, and preserveAspect fits a picture of another shape inside it without
  // stretching.
  Widgets::RectOf(icon.gameObject()).SetAnchor({0.5f, 0.5f}).SetSizeDelta(glm::vec2(size));
  return icon;
}

ui::Button& LevelSelectWidgets::RoundButton(ui::RectTransform& parent, const std::string& name,
                                            const std::string& icon, glm::vec4 color, float size) {
  ui::Button& button = Widgets::CreateButton(parent, name, "frame_circle", color);
  // The unchecked cast relies on CreateButton giving the button a ui::Image as its target graphic;
  // another kind of graphic there would be undefined behaviour.
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  Widgets::RectOf(button.gameObject()).SetSizeDelta(glm::vec2(size));
  ui::RectTransform& rect = Widgets::RectOf(button.gameObject());
  // The icon takes half the button's size, so a 100-unit button carries a 50-unit icon.
  Icon(rect, "Icon", icon, Theme::kWhite, size * 0.5f);
  ButtonFX::AddTo(button);
  return button;
}

ui::Button& LevelSelectWidgets::PillButton(ui::RectTransform& parent, const std::string& name,
                                           const std::string& key, const std::string& authored,
                                           glm::vec4 color, float width) {
  ui::Button& button = Widgets::CreateButton(parent, name, "frame_pill", color);
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  ui::RectTransform& rect = Widgets::RectOf(button.gameObject());
  rect.SetSizeDelta({width, Theme::kMinTarget});
  ui::Text& label = LocalisedWidgets::CreateTranslatedText(rect, "Text", key, authored,
                                                           Theme::kButton, Theme::kWhite);
  label.weight = ui::FontWeight::Bold;
  // Translations differ in length, so the label may shrink to fit, but not below size 16.
  label.bestFit = true;
  label.bestFitMinSize = 16.0f;
  ui::RectTransform& labelRect = Widgets::RectOf(label.gameObject());
  // A positive minimum and a negative maximum pull the label's edges inward, 20 units at the sides
  // and 8 above and below, which keeps text off the pill's round ends.
  labelRect.offsetMin = {20.0f, 8.0f};
  labelRect.offsetMax = {-20.0f, -8.0f};
  ButtonFX::AddTo(button);
  return button;
}

}  // namespace jelly
