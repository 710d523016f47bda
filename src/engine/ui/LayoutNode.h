#pragma once

namespace jelly {
class GameObject;
}

namespace jelly::ui {

class Canvas;
class Graphic;
class RectTransform;

// One element as the last layout found it: what it draws with, what its alpha groups made of
// it, and the clip of the masks above it.
struct LayoutNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null: the element takes its parent's rectangle
  Graphic* graphic = nullptr;     // the first enabled graphic of the object
  const Canvas* canvas = nullptr;
  float canvasScale = 1.0f;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  int clip = -1;  // index of the clip rectangle (screen pixels), -1 for none
};

}  // namespace jelly::ui
