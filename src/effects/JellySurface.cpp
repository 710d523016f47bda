/*
 * Builds a rounded blob mesh and bends it to follow a set of spring joints. The constructor keeps
 * an undeformed copy, eyes included, and Awake pairs each joint with an anchor on it. LateUpdate
 * measures how far each joint is from its rest point, and Rebuild turns those pulls into a new
 * mesh for the renderer. Joints are matched to anchors by index, so they must be passed in the
 * order of JointOffsets.
 */
#include "effects/JellySurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/Spring_Jnts.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

namespace jelly {

namespace {

constexpr int kRings = 10;
constexpr int kSegments = 16;
// How far a joint's pull reaches over the surface.
constexpr float kReach = 0.35f;

// Eyes on the front, so the blob is seen to face its move.
Mesh WithEyes(Mesh face) {
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 c{side * 0.14f, 0.5f, JellySurface::kRadius * 0.97f};
    const glm::vec3 n{0.0f, 0.0f, 1.0f};
    const glm::vec4 eye{0.08f, 0.06f, 0.12f, 1.0f};
    face.AddFace({c + glm::vec3(-0.045f, -0.08f, 0.01f), c + glm::vec3(0.045f, -0.08f, 0.01f),
                  c + glm::vec3(0.045f, 0.08f, 0.01f), c + glm::vec3(-0.045f, 0.08f, 0.01f)},
                 n, eye);
    // The white glint lies 0.002 in front of the dark eye, so the two faces do not compete for the
    // same depth.
    face.AddFace({c + glm::vec3(0.0f, 0.03f, 0.012f), c + glm::vec3(0.03f, 0.03f, 0.012f),
                  c + glm::vec3(0.03f, 0.065f, 0.012f), c + glm::vec3(0.0f, 0.065f, 0.012f)},
                 n, glm::vec4(1.0f));
  }
  return face;
}

}  // namespace

Mesh JellySurface::BlobMesh(const glm::vec4& colour) {
  Mesh mesh;
  const float centre = JellySurface::kHeight * 0.5f;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    // The last column repeats the first one's place, giving 17 vertices a ring, so the index loop
    // needs no wrap-around.
    for (int s = 0; s <= kSegments; ++s) {
      const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      const glm::vec3 unit{std::sin(polar) * std::sin(around), std::cos(polar),
                           std::sin(polar) * std::cos(around)};
      // A softer belly: the lower half bulges out a little, as jelly settles.
      const float bulge = unit.y < 0.0f ? 1.0f + 0.08f * (1.0f + unit.y) * -unit.y * 4.0f : 1.0f;
      // The bulge is widest halfway down the lower half: at unit.y = -0.5 it is 1 + 0.08 * 0.5 *
      // 0.5 * 4 = 1.08. It falls back to 1 at the equator and the pole, so the halves meet without
      // a step.
      mesh.positions.push_back({unit.x * JellySurface::kRadius * bulge,
                                centre + unit.y * centre * (unit.y < 0.0f ? 0.9f : 1.0f),
                                unit.z * JellySurface::kRadius * bulge});
      // Dividing by the relative radii gives the normal of an ellipsoid; the small bulge is left
      // out.
      mesh.normals.push_back(
          glm::normalize(unit / glm::vec3(1.0f, centre / JellySurface::kRadius, 1.0f)));
      // Lighter on top, as light passes through the jelly.
      mesh.colors.push_back(colour * glm::vec4(glm::vec3(0.85f + 0.2f * unit.y), 1.0f));
    }
  }
  for (int ring = 0; ring < kRings; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint32_t>(ring * (kSegments + 1) + s);
      // The vertex straight below a, one ring further down.
      const auto b = a + kSegments + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

JellySurface::JellySurface(std::vector<Spring_Jnts*> joints, const glm::vec4& colour)
    : joints_(std::move(joints)), rest_(WithEyes(BlobMesh(colour))) {}

// The top joint must stay first, because Rebuild reads the front offset as the squash.
std::vector<glm::vec3> JellySurface::JointOffsets() {
  const float mid = kHeight * 0.5f;
  return {{0.0f, kHeight, 0.0f},
          {kRadius, mid, 0.0f},
          {-kRadius, mid, 0.0f},
          {0.0f, mid, kRadius},
          {0.0f, mid, -kRadius},
          {0.0f, kHeight * 0.8f, kRadius * 0.6f},
          {0.0f, kHeight * 0.8f, -kRadius * 0.6f}};
}

void JellySurface::Awake() {
  anchors_ = JointOffsets();
  // Keeps one anchor per joint whatever their number: spare anchors are cut, and extra joints act
  // on the middle of the body.
  anchors_.resize(joints_.size(), glm::vec3(0.0f, kHeight * 0.5f, 0.0f));
  renderer_ = &gameObject().AddComponent<MeshRenderer>(std::make_shared<const Mesh>(rest_));
}

void JellySurface::LateUpdate(float) {
  // Each joint's pull, in the piece's frame (undoing its turn and scale).
  const Transform& self = transform();
  const glm::vec3 scale = self.lossyScale();
  // The pulls are divided by the scale below, so a piece shrunk to almost nothing keeps its last
  // mesh.
  if (scale.x <= 1e-4f || scale.y <= 1e-4f || scale.z <= 1e-4f) {
    return;
  }
  std::vector<glm::vec3> offsets;
  offsets.reserve(joints_.size());
  for (const Spring_Jnts* joint : joints_) {
    const glm::vec3 pull = joint->transform().position() - joint->RestPosition();
    offsets.push_back(self.InverseTransformDirection(pull) / scale);
  }
  // A new mesh is made only when a pull has changed, which spares the work while the jelly is
  // still.
  if (offsets != lastOffsets_) {
    Rebuild(offsets);
    lastOffsets_ = std::move(offsets);
  }
}

void JellySurface::Rebuild(const std::vector<glm::vec3>& offsets) {
  // Starts from the rest shape each time, so deformations never add up from frame to frame.
  Mesh mesh = rest_;
  // Pressed down, jelly spreads out: the top joint's fall widens the body.
  const float fall = offsets.empty() ? 0.0f : std::max(0.0f, -offsets.front().y);
  // A fall of 0.41, half the height, gives 1 + 0.6 * 0.5 = 1.3 times the width.
  const float spread = 1.0f + 0.6f * fall / kHeight;
  float top = 0.0f;
  for (glm::vec3& p : mesh.positions) {
    glm::vec3 move(0.0f);
    float total = 0.0f;
    for (std::size_t j = 0; j < offsets.size(); ++j) {
      const glm::vec3 gap = p - anchors_[j];
      // The weight fades with distance: 1 at the anchor, about 0.37 at kReach and 0.02 at twice
      // that.
      const float w = std::exp(-glm::dot(gap, gap) / (kReach * kReach));
      move += offsets[j] * w;
      total += w;
    }
    // Dividing by the total makes the move a weighted average, so joints close together do not add
    // up to a larger pull. The check avoids dividing by almost zero.
    if (total > 1e-6f) {
      // The bottom stays on the floor; the top follows the joints fully.
      p += move / total * glm::clamp(p.y / kHeight, 0.0f, 1.0f);
    }
    p.x *= spread;
    p.z *= spread;
    top = std::max(top, p.y);
  }
  height_ = top;
  renderer_->SetMesh(std::make_shared<const Mesh>(std::move(mesh)));
}

}  // namespace jelly
