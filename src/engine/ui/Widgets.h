#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jelly {
class GameObject;
class World;
}  // namespace jelly

namespace jelly::ui {

class Canvas;
class Dropdown;
class InputField;
class ScrollArea;

// Shorthands for screen builders: each makes an object on the layer "UI" with a rect
// transform, under `parent`, and the components named. Everything stays plain fields and
// components afterwards, so a builder adjusts whatever it needs.
class Widgets {
 public:
  // A root canvas filling the screen.
  static Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
  // An empty element; anchored at the parent's centre with no size until told otherwise.
  static RectTransform& CreateElement(GameObject& parent, std::string name);
  static RectTransform& CreateElement(RectTransform& parent, std::string name);
  // A picture or plain rectangle (no sprite) filling a new element.
  static Image& CreateImage(RectTransform& parent, std::string name, std::string sprite,
                            glm::vec4 color);
  static Text& CreateText(RectTransform& parent, std::string name, std::string text, float fontSize,
                          glm::vec4 color);
  // A button whose picture is its target graphic; `label` (when not empty) is a child text
  // "Text" filling it with a margin.
  static Button& CreateButton(RectTransform& parent, std::string name, std::string sprite,
                              glm::vec4 color, std::string label = {});

  // A framed one-line text field with a placeholder and a caret.
  static InputField& CreateInputField(RectTransform& parent, std::string name, std::string sprite,
                                      glm::vec4 color, std::string placeholder, glm::vec4 textColor,
                                      float fontSize = 24.0f);
  // A framed button showing its option, with the options given.
  static Dropdown& CreateDropdown(RectTransform& parent, std::string name, std::string sprite,
                                  glm::vec4 color, std::vector<std::string> options,
                                  glm::vec4 textColor, float fontSize = 24.0f);
  // A clipped viewport whose content ("Content") stacks its children and fits their height.
  static ScrollArea& CreateScrollArea(RectTransform& parent, std::string name);

  static RectTransform& RectOf(GameObject& object);
};

}  // namespace jelly::ui
