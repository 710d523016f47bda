/*
 * Builds the small shape meshes that stand for colour ids. Flat picks a shape by slot and
 * assembles it in a MeshBuilder, and Standing and FlatSet reuse that mesh, only turning or lifting
 * it. Each hands every mark, then the whole array, to the Templates, and the shared pointer it
 * gets back is what blocks hold.
 */
#include "looks/ColourMarks.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Templates.h"
#include "looks/MeshBuilder.h"

namespace jelly {

namespace {

// Dark on the white id, light on the coloured ones: the mark stands out from its own colour.
constexpr glm::vec4 kOnWhite{0.22f, 0.20f, 0.22f, 1.0f};
constexpr glm::vec4 kOnColour{1.0f, 0.98f, 0.92f, 1.0f};

}  // namespace

std::shared_ptr<const ColourMarks::Set> ColourMarks::Each(
    Templates& templates, const std::function<Mesh(int id)>& build) {
  Set set;
  for (int id = 0; id < kCount; ++id) {
    set[static_cast<std::size_t>(id)] = templates.Keep(build(id));
  }
  return templates.Keep(std::move(set));
}

// The result can index a Set without a further check: 4 stays 4, while 5 and -1 both give 0.
std::size_t ColourMarks::Slot(int id) {
  return id >= 0 && id < kCount ? static_cast<std::size_t>(id) : 0;
}

Mesh ColourMarks::Flat(int id, float radius, float height) {
  const std::size_t slot = Slot(id);
  const glm::vec4 colour = slot == 0 ? kOnWhite : kOnColour;
  MeshBuilder mesh;
  const float r = radius;
  switch (slot) {
    case 1:
      mesh.Prism(MeshBuilder::Regular(3, r, 90.0f), 0.0f, height, colour, colour);
      break;
    case 2: {
      // Half a side of 0.72 r puts the corners at 0.72 * 1.414 = 1.02 r, so the square reaches
      // about as far as the other shapes' radius.
      const float s = r * 0.72f;
      mesh.Box({-s, 0.0f, -s}, {s, height, s}, colour);
      break;
    }
    case 3: {
      const float w = r * 0.3f;
      mesh.Box({-r, 0.0f, -w}, {r, height, w}, colour).Box({-w, 0.0f, -r}, {w, height, r}, colour);
      break;
    }
    case 4: {
      // Twelve segments between two circles.
      constexpr int kSegments = 12;
      const std::vector<glm::vec2> outer = MeshBuilder::Regular(kSegments, r);
      const std::vector<glm::vec2> inner = MeshBuilder::Regular(kSegments, r * 0.55f);
      // A ring is not convex, and Prism takes only convex outlines, so each segment is a quad of
      // its own. The modulo closes the ring: segment 11 joins corner 11 to corner 0.
      for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        const std::array<glm::vec2, 4> piece{inner[i], outer[i], outer[j], inner[j]};
        mesh.Prism(piece, 0.0f, height, colour, colour);
      }
      break;
    }
    // Slot 0 lands here; its dot reaches only 0.6 of the radius.
    default:
      mesh.Prism(MeshBuilder::Regular(10, r * 0.6f), 0.0f, height, colour, colour);
      break;
  }
  return std::move(mesh).Build();
}

Mesh ColourMarks::Standing(int id, float radius, float height) {
  // Lying flat, y up; stood up, y becomes +z and the mark's forward becomes up.
  const glm::mat4 up = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  return std::move(MeshBuilder().Append(Flat(id, radius, height), up)).Build();
}

std::shared_ptr<const ColourMarks::Set> ColourMarks::FlatSet(Templates& templates, float radius,
                                                             float height, float lift) {
  return Each(templates, [=](int id) {
    return std::move(MeshBuilder().Append(Flat(id, radius, height), {0.0f, lift, 0.0f})).Build();
  });
}

}  // namespace jelly
