/*
 * Builds interface objects with their components already linked. CreateElement makes the object
 * and its rect, the image and text makers fill that rect, and the button, field, dropdown and
 * scroll area combine these and set the pointers between them. Sprites go through the atlas of the
 * parent's world, so the first picture made may load it. The objects belong to the world; callers
 * get references to adjust.
 */
#include "engine/ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiSystem.h"

namespace jelly::ui {

// Adds a rect when the object has none, so the call can change the object it is asked about.
RectTransform& Widgets::RectOf(GameObject& object) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) {
    return *rect;
  }
  return object.AddComponent<RectTransform>();
}

Canvas& Widgets::CreateCanvas(World& world, std::string name, int sortingOrder) {
  // Created without a parent, so it is a root canvas, which is where UiSystem starts its walk.
  GameObject& object = world.CreateObject(std::move(name));
  object.SetLayer(Layers::kUI);
  object.AddComponent<RectTransform>().Fill();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

// The other overload ends here too, so each element gets its layer and rect in this one place.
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
  // Unlike an image or a text, the button's rect is not filled: it keeps the element's default
  // until the caller places it.
  RectTransform& rect = CreateElement(parent, std::move(name));
  GameObject& object = rect.gameObject();
  Image& image = object.AddComponent<Image>();
  image.SetSprite(std::move(sprite), UiSystem::Of(parent.world()).atlas());
  image.color = color;
  Button& button = object.AddComponent<Button>();
  button.targetGraphic = &image;
  // Without a label there is no "Text" child, so code that looks for one has to allow for that.
  if (!label.empty()) {
    Text& text = CreateText(rect, "Text", std::move(label), 26.0f, glm::vec4(1.0f));
    text.weight = FontWeight::Bold;
    text.bestFit = true;
    text.wrap = false;
    RectTransform& textRect = RectOf(text.gameObject());
    // CreateText has already stretched the rect over the button, so the offsets act as insets: a
    // button of 200 by 60 leaves 168 by 52 for the text.
    textRect.offsetMin = {16.0f, 4.0f};
    textRect.offsetMax = {-16.0f, -4.0f};
  }
  return button;
}

namespace {

// A text inside a frame, inset from its rounded ends.
Text& FieldText(RectTransform& frame, std::string name, std::string text, glm::vec4 color,
                float fontSize) {
  Text& t = Widgets::CreateText(frame, std::move(name), std::move(text), fontSize, color);
  t.horizontal = HorizontalAlign::Left;
  t.wrap = false;
  RectTransform& rect = Widgets::RectOf(t.gameObject());
  // The same inset on both sides: a frame 300 wide leaves 256 for the text.
  rect.offsetMin = {22.0f, 4.0f};
  rect.offsetMax = {-22.0f, -4.0f};
  return t;
}

}  // namespace

InputField& Widgets::CreateInputField(RectTransform& parent, std::string name, std::string sprite,
                                      glm::vec4 color, std::string placeholder, glm::vec4 textColor,
                                      float fontSize) {
  RectTransform& rect = CreateElement(parent, std::move(name));
  Image& frame = rect.gameObject().AddComponent<Image>();
  frame.SetSprite(std::move(sprite), UiSystem::Of(parent.world()).atlas());
  frame.color = color;
  InputField& field = rect.gameObject().AddComponent<InputField>();
  field.targetGraphic = &frame;
  // Fainter than typed text, still readable.
  glm::vec4 faint = textColor;
  // Scaled rather than set, so a text colour that is itself see-through stays in proportion: an
  // alpha of 0.5 becomes 0.39.
  faint.w *= 0.78f;
  field.placeholder = &FieldText(rect, "Placeholder", std::move(placeholder), faint, fontSize);
  field.textComponent = &FieldText(rect, "Text", "", textColor, fontSize);
  // A child of the text rather than of the frame, so it is placed within the same inset as the
  // characters.
  Image& caret =
      CreateImage(Widgets::RectOf(field.textComponent->gameObject()), "Caret", "", textColor);
  // A touch on the caret goes through to what lies behind it. The caret also starts inactive,
  // which keeps it out of the layout until it is switched on.
  caret.raycastTarget = false;
  caret.gameObject().SetActive(false);
  field.caret = &caret;
  return field;
}

Dropdown& Widgets::CreateDropdown(RectTransform& parent, std::string name, std::string sprite,
                                  glm::vec4 color, std::vector<std::string> options,
                                  glm::vec4 textColor, float fontSize) {
  RectTransform& rect = CreateElement(parent, std::move(name));
  Image& frame = rect.gameObject().AddComponent<Image>();
  frame.SetSprite(std::move(sprite), UiSystem::Of(parent.world()).atlas());
  frame.color = color;
  Dropdown& dropdown = rect.gameObject().AddComponent<Dropdown>();
  dropdown.targetGraphic = &frame;
  dropdown.itemTextColor = textColor;
  Text& caption = FieldText(rect, "Label", "", textColor, fontSize);
  caption.bestFit = true;
  RectTransform& captionRect = RectOf(caption.gameObject());
  // Moves the right edge in from 22 to 48 units, which leaves that end to the arrow.
  captionRect.offsetMax.x = -48.0f;
  // The arrow that says it opens.
  Text& arrow = CreateText(rect, "Arrow", "▾", fontSize, textColor);
  RectTransform& arrowRect = RectOf(arrow.gameObject());
  // Anchored to the right edge over the full height, so the offsets below give a box from 52 to 14
  // units inside that edge, 38 wide whatever the dropdown's width.
  arrowRect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f}).SetPivot({1.0f, 0.5f});
  arrowRect.offsetMin = {-52.0f, 0.0f};
  arrowRect.offsetMax = {-14.0f, 0.0f};
  dropdown.captionText = &caption;
  // Set after captionText, so the dropdown already has its caption when the options arrive.
  dropdown.SetOptions(std::move(options));
  return dropdown;
}

ScrollArea& Widgets::CreateScrollArea(RectTransform& parent, std::string name) {
  RectTransform& view = CreateElement(parent, std::move(name));
  GameObject& object = view.gameObject();
  // Clear, but it catches the touches between the content's buttons.
  object.AddComponent<Image>().color = glm::vec4(0.0f);
  // The clip holds for touches as well as drawing, so a row scrolled out of the viewport can't be
  // pressed.
  object.AddComponent<RectMask>();
  ScrollArea& area = object.AddComponent<ScrollArea>();
  RectTransform& content = CreateElement(view, "Content");
  // Held by its top left corner, so content that gets taller grows downwards and its first row
  // stays in place.
  content.SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f});
  FlowLayout& flow = content.gameObject().AddComponent<FlowLayout>();
  flow.stretchWidth = true;
  // The flow may change the content's own height, which is why UiSystem lays such a rect out a
  // second time after arranging it.
  flow.fitHeight = true;
  area.content = &content;
  return area;
}

}  // namespace jelly::ui
