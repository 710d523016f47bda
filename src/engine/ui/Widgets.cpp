#include "engine/ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace jelly::ui {

RectTransform& Widgets::RectOf(GameObject& object) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) {
    return *rect;
  }
  return object.AddComponent<RectTransform>();
}

Canvas& Widgets::CreateCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& object = world.CreateObject(std::move(name));
  object.SetLayer(Layers::kUI);
  object.AddComponent<RectTransform>().Fill();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

RectTransform& Widgets::CreateElement(GameObject& parent, std::string name) {
  GameObject& object = parent.world().CreateObject(std::move(name), &parent.transform());
  object.SetLayer(Layers::kUI);
  return object.AddComponent<RectTransform>();
}

RectTransform& Widgets::CreateElement(RectTransform& parent, std::string name) {
  return CreateElement(parent.gameObject(), std::move(name));
}

Image& Widgets::CreateImage(RectTransform& parent, std::string name, std::string sprite,
                            glm::vec4 color) {
  RectTransform& rect = CreateElement(parent, std::move(name));
  rect.Fill();
  Image& image = rect.gameObject().AddComponent<Image>();
  image.SetSprite(std::move(sprite), UiSystem::Of(parent.world()).atlas());
  image.color = color;
  return image;
}

Text& Widgets::CreateText(RectTransform& parent, std::string name, std::string text, float fontSize,
                          glm::vec4 color) {
  RectTransform& rect = CreateElement(parent, std::move(name));
  rect.Fill();
  Text& label = rect.gameObject().AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Button& Widgets::CreateButton(RectTransform& parent, std::string name, std::string sprite,
                              glm::vec4 color, std::string label) {
  RectTransform& rect = CreateElement(parent, std::move(name));
  GameObject& object = rect.gameObject();
  Image& image = object.AddComponent<Image>();
  image.SetSprite(std::move(sprite), UiSystem::Of(parent.world()).atlas());
  image.color = color;
  Button& button = object.AddComponent<Button>();
  button.targetGraphic = &image;
  if (!label.empty()) {
    Text& text = CreateText(rect, "Text", std::move(label), 26.0f, glm::vec4(1.0f));
    text.weight = FontWeight::Bold;
    text.bestFit = true;
    text.wrap = false;
    RectTransform& textRect = RectOf(text.gameObject());
    textRect.offsetMin = {16.0f, 4.0f};
    textRect.offsetMax = {-16.0f, -4.0f};
  }
  return button;
}

}  // namespace jelly::ui
