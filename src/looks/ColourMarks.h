#pragma once

#include <array>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace jelly {

// A shape per colour id, so that no puzzle depends on telling the colours apart: 0 (white) a
// dot, 1 (red) a triangle, 2 (green) a square, 3 (yellow) a cross, 4 (blue) a ring. Every shape
// reads the same from any side, and all five differ in outline.
class Templates;

class ColourMarks {
 public:
  static constexpr int kCount = 5;
  using Set = std::array<std::shared_ptr<const Mesh>, kCount>;

  // The mark of `id` lying flat, centred on the origin, `radius` across its widest half and
  // `height` thick (y from 0 up). An id outside 0 to 4 takes the mark of 0.
  static Mesh Flat(int id, float radius, float height);
  // The same mark standing up, facing +z (z from 0 outwards).
  static Mesh Standing(int id, float radius, float height);

  // The five flat marks of one size lying at height `lift`, shared by every block that shows
  // them.
  static std::shared_ptr<const Set> FlatSet(Templates& templates, float radius, float height,
                                            float lift);

  // A set built mark by mark. `templates` keep the sets, which every block they build shares.
  static std::shared_ptr<const Set> Each(Templates& templates,
                                         const std::function<Mesh(int id)>& build);

  // The slot of `id`: ids outside 0 to 4 look like 0.
  static std::size_t Slot(int id);
};

}  // namespace jelly
