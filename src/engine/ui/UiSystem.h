#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/DrawContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/SpriteAtlas.h"

namespace jelly {
class GameObject;
class World;
}  // namespace jelly

namespace jelly::ui {

class Selectable;

// The interface of one world: lays out every canvas for the screen, draws them into a draw
// list, finds what is under a point, and owns the fonts, the atlas and the event system. It
// lives in the world's context and costs nothing in worlds without canvases.
class UiSystem {
 public:
  static UiSystem& Of(World& world);

  // The atlas folder; data/ui/atlas of the source tree unless set before first use.
  void SetAtlasFolder(std::filesystem::path folder);
  const SpriteAtlas& atlas();
  FontLibrary& fonts();
  EventSystem& events() { return events_; }

  // Lays out every active canvas for the world's screen size; the nodes in drawing order.
  const std::vector<LayoutNode>& Layout();
  const std::vector<LayoutNode>& nodes() const { return nodes_; }
  const std::vector<Rect>& clips() const { return clips_; }
  // Layout, then every graphic's quads, batched.
  const DrawList& BuildDrawList();
  const DrawList& drawList() const { return drawList_; }

  // Where the shown controls take presses, as the last layout laid them out: the hit rectangle
  // (screen pixels) of every enabled selectable not faded out or folded away, in drawing order.
  std::vector<Rect> ControlAreas() const;
  // The topmost node under `screen` that takes touches, or null.
  const LayoutNode* Raycast(glm::vec2 screen) const;
  // The selectable a touch on `node` goes to: the nearest on the way up to its canvas; null
  // when that one is not interactable or there is none.
  Selectable* SelectableOf(const LayoutNode* node) const;

  World& world() const { return *world_; }

 private:
  void DrawFocusRing(const DrawContext& context, const LayoutNode& node);
  void Visit(GameObject& object, const LayoutNode& parent, const Rect& parentRect,
             const Affine2& parentToScreen);

  World* world_ = nullptr;
  std::filesystem::path atlasFolder_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<FontLibrary> fonts_;
  EventSystem events_;
  std::vector<LayoutNode> nodes_;
  std::vector<Rect> clips_;
  MeshBuilder mesh_;
  DrawList drawList_;
};

}  // namespace jelly::ui
