#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/DrawList.h"
#include "engine/ui/Geometry.h"

namespace jelly::ui {

// Gathers the quads of every element of a frame in painter's order, then batches them: an
// element may move behind later elements that it does not overlap, so that elements sharing a
// texture draw together. Overlapping elements keep their order, so the picture is the same as
// drawing them one by one.
class MeshBuilder {
 public:
  // The quads that follow belong to a new element, clipped to `clip` when given.
  void BeginElement(const Rect* clip);
  // An axis-aligned quad in screen pixels; `uv` spans the texture area drawn over it.
  void AddQuad(TextureId texture, const Rect& screen, const Rect& uv, const glm::vec4& color);
  // The id that draws `picture` this frame (the same id for the same picture).
  TextureId AddPicture(std::shared_ptr<const jelly::Image> picture);
  // Sorts, batches and writes the frame into `out` (cleared first); the builder is emptied.
  void Finish(DrawList& out);

  std::size_t quadCount() const { return quads_.size(); }

 private:
  struct Quad {
    Rect screen;
    Rect uv;
    std::uint32_t color;
  };
  struct Element {
    TextureId texture;
    int clip;  // index into clips_, -1 for none
    Rect bounds;
    std::uint32_t firstQuad;
    std::uint32_t quadCount;
    int depth;
  };

  std::vector<Quad> quads_;
  std::vector<Element> elements_;
  std::vector<Rect> clips_;
  int currentClip_ = -1;
  bool newElement_ = true;
  std::vector<std::uint32_t> order_;
  std::vector<std::shared_ptr<const jelly::Image>> pictures_;
};

}  // namespace jelly::ui
