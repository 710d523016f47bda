/*
 * Flattens the world's canvases into a list of nodes, then draws and hit-tests from that list.
 * Layout rebuilds nodes_ and clips_ by sending Visit down each root canvas, handing alpha, flags,
 * clip and transform from parent to child. BuildDrawList lays out first and then fills the mesh,
 * while Raycast, SelectableOf and ControlAreas work on what the last layout left. Nodes point at
 * live objects and name their clip by index, so they hold only until the next layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace jelly::ui {

// world_ starts out null and is set on each call here; the atlas, the fonts and Layout dereference
// it, so the system has to be reached through this method first.
UiSystem& UiSystem::Of(World& world) {
  UiSystem& ui = world.context().Get<UiSystem>();
  ui.world_ = &world;
  return ui;
}

void UiSystem::SetAtlasFolder(std::filesystem::path folder) {
  atlasFolder_ = std::move(folder);
  // The next atlas() call loads from the new folder. References handed out by earlier calls end
  // with the old atlas.
  atlas_.reset();
}

const SpriteAtlas& UiSystem::atlas() {
  if (!atlas_) {
    atlas_ = std::make_unique<SpriteAtlas>();
    atlas_->Load(atlasFolder_.empty() ? std::filesystem::path(JELLY_UI_ATLAS_DIR) : atlasFolder_,
                 world_->log());
  }
  return *atlas_;
}

FontLibrary& UiSystem::fonts() {
  if (!fonts_) {
    fonts_ = std::make_unique<FontLibrary>(world_->log());
  }
  return *fonts_;
}

const std::vector<LayoutNode>& UiSystem::Layout() {
  // Cleared together, because a node's clip is an index into clips_.
  nodes_.clear();
  clips_.clear();
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_->FindObjectsOfType<Canvas>()) {
    // A canvas inside another canvas is only a part of it.
    Transform* parent = c->transform().parent();
    if (c->isActiveAndEnabled() &&
        (parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr)) {
      canvases.push_back(c);
    }
  }
  // Stable, so canvases of equal sortingOrder keep the order they were found in. Higher orders
  // come later in the list, which puts them on top and makes Raycast meet them first.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const glm::ivec2 screen = world_->screenSize();
  for (const Canvas* canvas : canvases) {
    LayoutNode root;
    root.canvas = canvas;
    root.canvasScale = canvas->ScaleFactor(screen);
    const Rect rect{glm::vec2(0.0f), canvas->Size(screen)};
    // The root rect is in canvas units and this transform takes it to pixels: at scale 2 the point
    // (100, 50) lands on (200, 100).
    Visit(canvas->gameObject(), root, rect, Affine2{glm::vec2(root.canvasScale), glm::vec2(0.0f)});
  }
  return nodes_;
}

void UiSystem::Visit(GameObject& object, const LayoutNode& parent, const Rect& parentRect,
                     const Affine2& parentToScreen) {
  if (!object.activeInHierarchy() || object.destroyed()) {
    return;
  }
  // The copy inherits canvas, scale, alpha, flags and clip; what belongs to the object itself is
  // reset below. Siblings each start from the parent's values, so they don't affect one another.
  LayoutNode node = parent;
  node.object = &object;
  node.rect = nullptr;
  node.graphic = nullptr;
  Rect rect = parentRect;
  Affine2 toScreen = parentToScreen;
  bool masks = false;
  FlowLayout* flow = nullptr;
  for (const auto& c : object.components()) {
    Component* component = c.get();
    if (!component->enabled()) {
      continue;
    }
    // The first enabled rect and the first enabled graphic count, but alpha groups multiply: 0.5
    // on a parent and 0.5 on its child leave the child at 0.25.
    if (auto* r = dynamic_cast<RectTransform*>(component); r != nullptr && node.rect == nullptr) {
      node.rect = r;
    } else if (auto* g = dynamic_cast<Graphic*>(component);
               g != nullptr && node.graphic == nullptr) {
      node.graphic = g;
    } else if (auto* group = dynamic_cast<AlphaGroup*>(component)) {
      node.alpha *= group->alpha;
      node.interactable = node.interactable && group->interactable;
      node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    } else if (dynamic_cast<RectMask*>(component) != nullptr) {
      masks = true;
    } else if (auto* f = dynamic_cast<FlowLayout*>(component)) {
      flow = f;
    }
  }
  // Done after the component loop, so a group that comes later on the same object still counts.
  for (Selectable* s : object.GetComponents<Selectable>()) {
    s->SetGroupAllows(node.interactable);
  }
  // An object without a rect passes its parent's rect and transform straight to its children, and
  // a flow layout on it is not run.
  if (node.rect != nullptr) {
    node.rect->Layout(parentRect, parentToScreen);
    if (flow != nullptr) {
      // Fitting its content may change its own height: placed again with it.
      flow->Arrange(*node.rect, {fonts(), node.canvasScale});
      node.rect->Layout(parentRect, parentToScreen);
    }
    rect = node.rect->rect();
    toScreen = node.rect->toScreen();
  }
  if (masks) {
    // Clips are kept in screen space, so nested masks can be intersected directly. The new clip
    // also applies to the masking object's own graphic.
    Rect clip = toScreen.Apply(rect);
    if (node.clip >= 0) {
      const Rect& outer = clips_[static_cast<std::size_t>(node.clip)];
      clip = {glm::max(clip.min, outer.min), glm::min(clip.max, outer.max)};
      // Masks that don't overlap give an empty clip instead of an inverted one: 0 to 100 inside
      // 200 to 300 gives min 200 and max 100, and max is raised to 200.
      clip.max = glm::max(clip.max, clip.min);
    }
    clips_.push_back(clip);
    node.clip = static_cast<int>(clips_.size()) - 1;
  }
  // Added before its children, so they draw over it. The children receive the local copy, since
  // elements of nodes_ may move as the list grows.
  nodes_.push_back(node);
  for (Transform* child : object.transform().children()) {
    Visit(child->gameObject(), node, rect, toScreen);
  }
}

const DrawList& UiSystem::BuildDrawList() {
  Layout();
  const DrawContext context{mesh_, fonts(), atlas(), world_->log()};
  drawList_.largestScale = 1.0f;
  const Selectable* focused = events_.focused();
  const LayoutNode* focusNode = nullptr;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const LayoutNode& node = nodes_[i];
    drawList_.largestScale = std::max(drawList_.largestScale, node.canvasScale);
    if (focused != nullptr && node.object == &focused->gameObject()) {
      focusNode = &node;
    }
    // A node at zero alpha draws nothing but stays in the list, so Raycast can still hit it.
    if (node.graphic != nullptr && node.alpha > 0.0f) {
      mesh_.BeginElement(node.clip >= 0 ? &clips_[static_cast<std::size_t>(node.clip)] : nullptr);
      node.graphic->Populate(context, node);
    }
    // The focus ring goes over everything of its canvas.
    const bool canvasEnds = i + 1 == nodes_.size() || nodes_[i + 1].canvas != node.canvas;
    if (canvasEnds && focusNode != nullptr && focusNode->canvas == node.canvas) {
      DrawFocusRing(context, *focusNode);
      focusNode = nullptr;
    }
  }
  mesh_.Finish(drawList_);
  return drawList_;
}

void UiSystem::DrawFocusRing(const DrawContext& context, const LayoutNode& node) {
  if (node.rect == nullptr) {
    return;
  }
  const float scale = node.canvasScale;
  const Rect hit = node.rect->hitRect();
  const glm::vec2 margin(events_.focusMargin);
  // Dividing by the scale brings pixels back to canvas units, so the margin scales with the
  // canvas: at scale 2 with a margin of 4, a hit rect from 100 to 300 becomes 46 to 154 units,
  // drawn from 92 to 308.
  const Rect area{hit.min / scale - margin, hit.max / scale + margin};
  mesh_.BeginElement(node.clip >= 0 ? &clips_[static_cast<std::size_t>(node.clip)] : nullptr);
  glm::vec4 color = events_.focusColor;
  color.w *= node.alpha;
  Image::DrawSprite(context, events_.focusSprite, area, Affine2{glm::vec2(scale), glm::vec2(0.0f)},
                    color);
}

std::vector<Rect> UiSystem::ControlAreas() const {
  std::vector<Rect> areas;
  for (const LayoutNode& node : nodes_) {
    const auto* control = node.object->GetComponent<Selectable>();
    if (control == nullptr || !control->isActiveAndEnabled() || node.rect == nullptr ||
        node.alpha < 0.05f) {
      continue;
    }
    const Rect hit = node.rect->hitRect();
    if (hit.size().x > 0.0f && hit.size().y > 0.0f) {
      areas.push_back(hit);
    }
  }
  return areas;
}

const LayoutNode* UiSystem::Raycast(glm::vec2 screen) const {
  // Backwards through the drawing order, so the first match is the topmost. A node whose mask
  // excludes the point lets it through to what lies beneath.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const LayoutNode& node = *it;
    if (node.graphic == nullptr || !node.graphic->raycastTarget || !node.blocksRaycasts ||
        node.rect == nullptr || !node.rect->hitRect().Contains(screen)) {
      continue;
    }
    if (node.clip >= 0 && !clips_[static_cast<std::size_t>(node.clip)].Contains(screen)) {
      continue;
    }
    return &node;
  }
  return nullptr;
}

Selectable* UiSystem::SelectableOf(const LayoutNode* node) const {
  if (node == nullptr) {
    return nullptr;
  }
  for (Transform* t = &node->object->transform(); t != nullptr; t = t->parent()) {
    if (Selectable* s = t->gameObject().GetComponent<Selectable>()) {
      // The nearest selectable decides alone: a disabled button inside an enabled one does not
      // pass the touch outwards.
      return s->IsInteractable() ? s : nullptr;
    }
    // Checked after the object's own selectable, so one sitting on the canvas object is still
    // found.
    if (t->gameObject().GetComponent<Canvas>() != nullptr) {
      break;
    }
  }
  return nullptr;
}

}  // namespace jelly::ui
