#include "looks/BlockLooks.h"

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "looks/ColourMarks.h"
#include "looks/MeshBuilder.h"

namespace jelly {

namespace {

using V = glm::vec4;

// Tinted parts: light greys keep the id colour true while the shading between faces reads.
constexpr V kTintBody{0.92f, 0.92f, 0.92f, 1.0f};
constexpr V kTintTop{1.0f, 1.0f, 1.0f, 1.0f};
constexpr V kTintGroove{0.70f, 0.70f, 0.70f, 1.0f};

constexpr V kStone{0.42f, 0.40f, 0.40f, 1.0f};
constexpr V kStoneTop{0.52f, 0.50f, 0.49f, 1.0f};
constexpr V kCream{1.0f, 0.96f, 0.84f, 1.0f};
constexpr V kMetal{0.38f, 0.40f, 0.45f, 1.0f};
constexpr V kMetalLight{0.58f, 0.60f, 0.66f, 1.0f};
constexpr V kLaserRed{0.90f, 0.18f, 0.14f, 1.0f};
constexpr V kLaserGlow{1.0f, 0.55f, 0.45f, 1.0f};
constexpr V kTeleportBody{0.16f, 0.52f, 0.62f, 1.0f};
constexpr V kTeleportRim{0.30f, 0.72f, 0.80f, 1.0f};
constexpr V kPortal{0.62f, 0.95f, 0.96f, 1.0f};
constexpr V kPortalCore{0.95f, 1.0f, 1.0f, 1.0f};
constexpr V kGuide{0.80f, 0.96f, 1.0f, 1.0f};
constexpr V kIce{0.60f, 0.84f, 0.98f, 1.0f};
constexpr V kIceTop{0.78f, 0.94f, 1.0f, 1.0f};
constexpr V kGlint{0.96f, 1.0f, 1.0f, 1.0f};
constexpr V kWood{0.76f, 0.56f, 0.36f, 1.0f};
constexpr V kWoodTop{0.84f, 0.66f, 0.44f, 1.0f};
constexpr V kSeam{0.56f, 0.38f, 0.24f, 1.0f};
constexpr V kChevron{1.0f, 0.88f, 0.52f, 1.0f};
constexpr V kOrange{0.95f, 0.56f, 0.16f, 1.0f};
constexpr V kOrangeTop{1.0f, 0.72f, 0.30f, 1.0f};
constexpr V kSand{0.95f, 0.82f, 0.56f, 1.0f};
constexpr V kSandTop{0.98f, 0.88f, 0.64f, 1.0f};
constexpr V kRipple{0.86f, 0.70f, 0.44f, 1.0f};
constexpr V kRock{0.62f, 0.54f, 0.62f, 1.0f};
constexpr V kCrystal{0.96f, 0.62f, 0.80f, 1.0f};
// Opaque: the shadow's renderer makes it see-through.
constexpr V kShadow{0.10f, 0.08f, 0.20f, 1.0f};
constexpr V kGold{1.0f, 0.80f, 0.24f, 1.0f};
constexpr V kGlow{1.0f, 0.94f, 0.62f, 1.0f};

// A box of the given half width and depth on the floor of the cell, from y0 to y1.
MeshBuilder& Slab(MeshBuilder& mesh, float half, float y0, float y1, const V& side, const V& top) {
  return mesh.Box({-half, y0, -half}, {half, y1, half}, side, top);
}

// Grooves cut around a block's four sides and across its top, a hand's width in from the
// edges: the carving of doors and the seams of timber.
void Grooves(MeshBuilder& mesh, float inset, float depth, const V& colour) {
  const float o = 0.5f - depth;
  for (const float y : {inset, 1.0f - inset}) {
    mesh.Box({-0.5f, y - 0.02f, -0.5f}, {0.5f, y + 0.02f, -o}, colour)
        .Box({-0.5f, y - 0.02f, o}, {0.5f, y + 0.02f, 0.5f}, colour)
        .Box({-0.5f, y - 0.02f, -o}, {-o, y + 0.02f, o}, colour)
        .Box({o, y - 0.02f, -o}, {0.5f, y + 0.02f, o}, colour);
  }
}

// A chevron pointing along +z lying at height y (or standing, in the xy plane, pointing up).
Mesh Chevron(float size, float y, float thickness, const V& colour) {
  MeshBuilder mesh;
  const std::array<glm::vec2, 4> left{glm::vec2(-size, -size * 0.4f), glm::vec2(0.0f, size * 0.6f),
                                      glm::vec2(0.0f, size * 1.0f), glm::vec2(-size, 0.0f)};
  const std::array<glm::vec2, 4> right{glm::vec2(size, -size * 0.4f), glm::vec2(size, 0.0f),
                                       glm::vec2(0.0f, size * 1.0f), glm::vec2(0.0f, size * 0.6f)};
  mesh.Prism(left, y, y + thickness, colour, colour).Prism(right, y, y + thickness, colour, colour);
  return std::move(mesh).Build();
}

// Stacked round tiers, each a regular prism: plates, bases, pads.
struct Tier {
  float radius;
  float y0;
  float y1;
  V side;
  V top;
};
MeshBuilder& Tiers(MeshBuilder& mesh, int corners, std::initializer_list<Tier> tiers) {
  const float phase = 180.0f / static_cast<float>(corners);
  for (const Tier& t : tiers) {
    mesh.Prism(MeshBuilder::Regular(corners, t.radius, phase), t.y0, t.y1, t.side, t.top);
  }
  return mesh;
}

// A square frame on the floor of the cell between half widths `inner` and `outer`.
MeshBuilder& Frame(MeshBuilder& mesh, float outer, float inner, float y0, float y1, const V& side,
                   const V& top) {
  const float o = outer;
  const float i = inner;
  return mesh.Box({-o, y0, -o}, {o, y1, -i}, side, top)
      .Box({-o, y0, i}, {o, y1, o}, side, top)
      .Box({-o, y0, -i}, {-i, y1, i}, side, top)
      .Box({i, y0, -i}, {o, y1, i}, side, top);
}

Mesh Built(MeshBuilder& mesh) {
  return std::move(mesh).Build();
}

Mesh Tiered(int corners, std::initializer_list<Tier> tiers) {
  MeshBuilder mesh;
  return Built(Tiers(mesh, corners, tiers));
}

}  // namespace

Mesh BlockLooks::ArrowPlate() {
  MeshBuilder mesh;
  Slab(mesh, 0.48f, 0.0f, 0.05f, kStone, kStone);
  Slab(mesh, 0.42f, 0.05f, 0.08f, kStone, kStoneTop);
  return Built(mesh);
}

Mesh BlockLooks::Arrow() {
  MeshBuilder mesh;
  // A broad head and a short shaft: the head alone tells the way from any side.
  const std::array<glm::vec2, 3> head{glm::vec2(-0.3f, 0.02f), glm::vec2(0.3f, 0.02f),
                                      glm::vec2(0.0f, -0.38f)};
  mesh.Prism(head, 0.08f, 0.11f, kCream, kCream);
  mesh.Box({-0.1f, 0.08f, 0.02f}, {0.1f, 0.11f, 0.34f}, kCream);
  return Built(mesh);
}

Mesh BlockLooks::Teleport() {
  MeshBuilder mesh;
  // The body stands a little in from the glowing seams up its corners, so the two never share a
  // face.
  Slab(mesh, 0.48f, 0.0f, 0.96f, kTeleportBody, kTeleportRim);
  Tiers(
      mesh, 12,
      {{0.3f, 0.96f, 0.985f, kTeleportRim, kPortal}, {0.14f, 0.985f, 1.0f, kPortal, kPortalCore}});
  // Glowing seams up the corners.
  for (const float x : {-0.5f, 0.44f}) {
    for (const float z : {-0.5f, 0.44f}) {
      mesh.Box({x, 0.0f, z}, {x + 0.06f, 0.96f, z + 0.06f}, kTeleportRim);
    }
  }
  return Built(mesh);
}

Mesh BlockLooks::TeleportGuide(float yawDegrees) {
  return std::move(
             MeshBuilder().Append(Chevron(0.1f, 0.0f, 0.025f, kGuide), glm::vec3(0.0f), yawDegrees))
      .Build();
}

Mesh BlockLooks::IceCube() {
  MeshBuilder mesh;
  mesh.Box({-0.46f, 0.02f, -0.46f}, {0.46f, 0.94f, 0.46f}, kIce, kIceTop);
  // Bright bevels along the top edges and a glint across one face: glass catches the light.
  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    MeshBuilder edge;
    edge.Box({-0.40f, 0.90f, 0.40f}, {0.40f, 0.96f, 0.48f}, kGlint);
    edge.Box({0.40f, 0.02f, 0.40f}, {0.48f, 0.96f, 0.48f}, kIceTop);
    mesh.Append(edge.mesh(), glm::vec3(0.0f), yaw);
  }
  mesh.Face(
      {{-0.3f, 0.3f, 0.465f}, {-0.18f, 0.3f, 0.465f}, {0.1f, 0.8f, 0.465f}, {-0.02f, 0.8f, 0.465f}},
      {0, 0, 1}, kGlint);
  return Built(mesh);
}

Mesh BlockLooks::Elevator() {
  MeshBuilder mesh;
  // The deck lies a hair under the top of the cell, between iron brackets over its corners: seen
  // from above, where its sides are out of sight, the platform still reads as a machine and not
  // as one more block of the floor.
  constexpr float kDeck = 0.988f;
  Slab(mesh, 0.48f, 0.0f, kDeck, kWood, kWoodTop);
  Grooves(mesh, 0.1f, 0.03f, kSeam);
  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    MeshBuilder bracket;
    bracket.Box({0.24f, kDeck, 0.38f}, {0.48f, 1.0f, 0.48f}, kMetal, kMetalLight)
        .Box({0.38f, kDeck, 0.24f}, {0.48f, 1.0f, 0.38f}, kMetal, kMetalLight);
    mesh.Append(bracket.mesh(), glm::vec3(0.0f), yaw);
  }
  // The travel marker: a chevron pointing up on each side.
  const glm::mat4 stand = glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
  const Mesh chevron =
      std::move(MeshBuilder().Append(Chevron(0.14f, 0.0f, 0.02f, kChevron), stand)).Build();
  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    mesh.Append(chevron,
                glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(yaw), {0, 1, 0}) *
                          glm::vec4(0.0f, 0.42f, 0.5f, 1.0f)),
                yaw);
  }
  return Built(mesh);
}

Mesh BlockLooks::ElevatorMarker() {
  MeshBuilder mesh;
  return Built(Frame(mesh, 0.44f, 0.32f, 1.0f, 1.02f, kTintTop, kTintTop));
}

Mesh BlockLooks::ElevatorMarker(int id) {
  MeshBuilder mesh;
  mesh.Append(ElevatorMarker()).Append(ColourMarks::Flat(id, 0.16f, 0.02f), {0.0f, 1.0f, 0.0f});
  return Built(mesh);
}

Mesh BlockLooks::ButtonBase() {
  MeshBuilder mesh;
  Slab(mesh, 0.46f, 0.0f, 0.02f, kStone, kStone);
  return Built(Frame(mesh, 0.46f, 0.38f, 0.02f, 0.06f, kStone, kStoneTop));
}

Mesh BlockLooks::PressurePlate() {
  return Tiered(8, {{0.36f, 0.0f, 0.06f, kTintGroove, kTintBody},
                    {0.30f, 0.06f, 0.08f, kTintBody, kTintTop}});
}

Mesh BlockLooks::ButtonLight() {
  return Tiered(8, {{0.24f, 0.08f, 0.095f, kTintTop, kTintTop}});
}

Mesh BlockLooks::StoneDoor() {
  MeshBuilder mesh;
  // The carving stands a hair proud of the body: in one plane with it, it would flicker.
  Slab(mesh, 0.49f, 0.0f, 1.0f, kTintBody, kTintTop);
  Grooves(mesh, 0.12f, 0.02f, kTintGroove);
  return Built(mesh);
}

Mesh BlockLooks::LaserHousing() {
  MeshBuilder mesh;
  Slab(mesh, 0.35f, 0.3f, 0.94f, kMetal, kMetalLight);
  Slab(mesh, 0.3f, 0.94f, 1.0f, kMetalLight, kMetalLight);
  // A warning band around the housing.
  Slab(mesh, 0.36f, 0.72f, 0.78f, kLaserRed, kLaserRed);
  return Built(mesh);
}

Mesh BlockLooks::LaserNozzle(bool back) {
  const glm::mat4 along = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  MeshBuilder barrel;
  barrel.Prism(MeshBuilder::Regular(8, 0.13f, 22.5f), -0.1f, 0.06f, kMetal, kMetalLight);
  barrel.Prism(MeshBuilder::Regular(8, 0.08f, 22.5f), 0.06f, 0.1f, kLaserRed, kLaserGlow);
  // The barrel runs along +z, at the height of the beam.
  const glm::mat4 place = glm::translate(glm::mat4(1.0f), {0.0f, 0.6f, 0.4f}) * along;
  MeshBuilder mesh;
  mesh.Append(barrel.mesh(),
              back ? glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0)) * place
                   : place);
  return Built(mesh);
}

Mesh BlockLooks::LaserBase() {
  return Tiered(8, {{0.48f, 0.0f, 0.22f, kMetal, kMetalLight},
                    {0.4f, 0.22f, 0.3f, kMetalLight, kMetalLight}});
}

Mesh BlockLooks::LaserController() {
  MeshBuilder mesh;
  Slab(mesh, 0.46f, 0.0f, 0.9f, kMetal, kMetalLight);
  Slab(mesh, 0.48f, 0.0f, 0.12f, kMetal, kMetal);
  mesh.Prism(MeshBuilder::Regular(12, 0.3f), 0.9f, 0.96f, kOrange, kOrangeTop);
  mesh.Append(Chevron(0.14f, 0.96f, 0.03f, kCream), glm::vec3(0.0f, 0.0f, -0.06f));
  // Orange panels on the sides: the controller reads as the laser's from any side.
  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    mesh.Append(
        std::move(MeshBuilder().Box({-0.25f, 0.3f, 0.46f}, {0.25f, 0.65f, 0.48f}, kOrange)).Build(),
        glm::vec3(0.0f), yaw);
  }
  return Built(mesh);
}

float BlockLooks::TimerRingHeight(int k) {
  return 0.05f + 0.025f * static_cast<float>(k);
}

Mesh BlockLooks::TimerRing(int k) {
  const float radius = 0.46f - 0.1f * static_cast<float>(k);
  return Tiered(12, {{radius, 0.0f, TimerRingHeight(k), kTintGroove, kTintTop}});
}

Mesh BlockLooks::DesertDoor() {
  MeshBuilder mesh;
  Slab(mesh, 0.49f, 0.0f, 1.0f, kTintBody, kTintTop);
  // An arch on the front and the back, a hair proud of the body, framing the gems.
  for (const float yaw : {0.0f, 180.0f}) {
    MeshBuilder arch;
    arch.Box({-0.42f, 0.05f, 0.49f}, {-0.34f, 0.75f, 0.5f}, kTintGroove)
        .Box({0.34f, 0.05f, 0.49f}, {0.42f, 0.75f, 0.5f}, kTintGroove)
        .Box({-0.42f, 0.75f, 0.49f}, {0.42f, 0.83f, 0.5f}, kTintGroove);
    mesh.Append(arch.mesh(), glm::vec3(0.0f), yaw);
  }
  return Built(mesh);
}

Mesh BlockLooks::DoorGem() {
  const glm::mat4 stand = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  MeshBuilder gem;
  gem.Prism(MeshBuilder::Regular(4, 0.085f), 0.0f, 0.02f, kTintBody, kTintBody);
  gem.Pyramid(MeshBuilder::Regular(4, 0.085f), 0.02f, {0.0f, 0.045f, 0.0f}, kTintTop);
  return std::move(MeshBuilder().Append(gem.mesh(), stand)).Build();
}

namespace {

constexpr V kSpikeBase{0.48f, 0.44f, 0.40f, 1.0f};
constexpr V kSpike{0.86f, 0.84f, 0.80f, 1.0f};

// Spikes standing on a plate at height y, one per point.
void SpikesAt(MeshBuilder& mesh, std::span<const glm::vec2> points, float y, float height,
              float radius) {
  for (const glm::vec2& p : points) {
    mesh.Pyramid(MeshBuilder::Regular(4, radius, 45.0f, p), y, {p.x, y + height, p.y}, kSpike);
  }
}

}  // namespace

Mesh BlockLooks::Spikes() {
  MeshBuilder mesh;
  Slab(mesh, 0.45f, 0.0f, 0.06f, kSpikeBase, kSpikeBase);
  std::vector<glm::vec2> points;
  for (const float x : {-0.28f, 0.0f, 0.28f}) {
    for (const float z : {-0.28f, 0.0f, 0.28f}) {
      points.emplace_back(x, z);
    }
  }
  SpikesAt(mesh, points, 0.06f, 0.32f, 0.1f);
  return Built(mesh);
}

namespace {

// The desert's spikes: dark iron blades with bright edges on rust-red plates, so they stand out
// against the sand when they are up.
constexpr V kRust{0.46f, 0.20f, 0.14f, 1.0f};
constexpr V kRustTop{0.56f, 0.26f, 0.18f, 1.0f};
constexpr V kBlade{0.26f, 0.25f, 0.30f, 1.0f};
constexpr V kEdge{0.98f, 0.96f, 0.92f, 1.0f};
// The plate in the floor they rise through: darker than the sand, studded with brass, a hole
// over every spike.
constexpr V kBed{0.50f, 0.36f, 0.24f, 1.0f};
constexpr V kBedTop{0.58f, 0.42f, 0.28f, 1.0f};
constexpr V kHole{0.14f, 0.09f, 0.07f, 1.0f};
constexpr V kStud{0.86f, 0.68f, 0.38f, 1.0f};
constexpr float kBedTopY = BlockLooks::kSpikeBedTop;

// Where plate i's spikes stand: a ring of eight on the band the next smaller plate leaves free,
// each ring turned half a step from the one outside it, the innermost plate one in the middle.
std::vector<glm::vec2> DesertSpikePoints(int i) {
  const float ring = 0.35f - 0.1f * static_cast<float>(i);
  return i + 1 < BlockLooks::kSpikePlates
             ? MeshBuilder::Regular(8, ring, 45.0f - 22.5f * static_cast<float>(i))
             : std::vector<glm::vec2>{{}};
}

// Plate i's spikes grow taller inwards: at rest all stay under the floor's plate, and the
// warning lifts the middle one's tip out of its hole.
constexpr std::array<float, BlockLooks::kSpikePlates> kSpikeHeight{0.12f, 0.3f, 0.5f};
constexpr std::array<float, BlockLooks::kSpikePlates> kSpikeRadius{0.05f, 0.06f, 0.1f};

}  // namespace

Mesh BlockLooks::DesertSpikePlate(int i) {
  const auto k = static_cast<std::size_t>(i);
  const float half = 0.4f - 0.1f * static_cast<float>(i);
  MeshBuilder mesh;
  Slab(mesh, half, 0.0f, 0.12f, kRust, kRustTop);
  for (const glm::vec2& p : DesertSpikePoints(i)) {
    const float h = kSpikeHeight[k];
    const float r = kSpikeRadius[k];
    mesh.Pyramid(MeshBuilder::Regular(4, r, 45.0f, p), 0.12f, {p.x, 0.12f + h, p.y}, kBlade);
    // The point's last third, a hair wider so it covers the blade: a bright, sharp tip.
    const float tipBase = 0.12f + h * 0.66f;
    mesh.Pyramid(MeshBuilder::Regular(4, r * 0.36f, 45.0f, p), tipBase,
                 {p.x, 0.12f + h + 0.005f, p.y}, kEdge);
  }
  return Built(mesh);
}

Mesh BlockLooks::DesertSpikeBed() {
  MeshBuilder mesh;
  Slab(mesh, 0.47f, 0.0f, kBedTopY, kBed, kBedTop);
  for (int i = 0; i < kSpikePlates; ++i) {
    const float r = kSpikeRadius[static_cast<std::size_t>(i)] * 0.8f;
    for (const glm::vec2& p : DesertSpikePoints(i)) {
      mesh.Box({p.x - r, kBedTopY, p.y - r}, {p.x + r, kBedTopY + 0.004f, p.y + r}, kHole);
    }
  }
  // Studs in the corners, clear of the plates that rise through the bed.
  for (const float x : {-0.43f, 0.43f}) {
    for (const float z : {-0.43f, 0.43f}) {
      mesh.Box({x - 0.025f, kBedTopY, z - 0.025f}, {x + 0.025f, kBedTopY + 0.03f, z + 0.025f},
               kStud);
    }
  }
  return Built(mesh);
}

Mesh BlockLooks::SandCube() {
  MeshBuilder mesh;
  Slab(mesh, 0.49f, 0.0f, 0.97f, kSand, kSandTop);
  for (const float z : {-0.3f, 0.0f, 0.3f}) {
    mesh.Box({-0.42f, 0.97f, z - 0.04f}, {0.42f, 1.0f, z + 0.04f}, kRipple, kSandTop);
  }
  // Darker layers in the sides: packed sand that will crumble.
  Slab(mesh, 0.5f, 0.3f, 0.36f, kRipple, kRipple);
  return Built(mesh);
}

Mesh BlockLooks::Stalactite() {
  MeshBuilder mesh;
  Slab(mesh, 0.45f, 0.8f, 1.0f, kRock, kRock);
  mesh.Pyramid(MeshBuilder::Regular(6, 0.3f), 0.8f, {0.0f, 0.05f, 0.0f}, kCrystal);
  for (const glm::vec2& p : MeshBuilder::Regular(3, 0.28f, 30.0f)) {
    mesh.Pyramid(MeshBuilder::Regular(5, 0.12f, 0.0f, p), 0.8f, {p.x, 0.45f, p.y}, kCrystal);
  }
  return Built(mesh);
}

Mesh BlockLooks::StalactiteShadow() {
  return Tiered(10, {{0.34f, 0.0f, 0.01f, kShadow, kShadow}});
}

Mesh BlockLooks::BlobShadow() {
  // The core sits a hair over the rim, so the see-through renderer darkens the middle twice and
  // the edge reads soft.
  return Tiered(
      16, {{0.40f, 0.0f, 0.004f, kShadow, kShadow}, {0.28f, 0.004f, 0.008f, kShadow, kShadow}});
}

Mesh BlockLooks::GoalPad(const glm::vec4& blob) {
  // With two blobs on the stage, the rim tells whose goal it is.
  MeshBuilder mesh;
  return Built(Tiers(mesh, 12,
                     {{0.46f, 0.0f, 0.03f, blob, blob},
                      {0.38f, 0.03f, 0.05f, kGold, kGold},
                      {0.28f, 0.05f, 0.07f, kGlow, kGlow}}));
}

namespace {

// Two pyramids base to base: a cut stone, `size` across, centred on the origin.
Mesh Bipyramid(int corners, float size, float waist, const V& upper, const V& lower) {
  const std::vector<glm::vec2> ring = MeshBuilder::Regular(corners, size * 0.5f);
  MeshBuilder mesh;
  mesh.Pyramid(ring, waist, {0.0f, size * 0.5f, 0.0f}, upper);
  mesh.Pyramid(ring, waist, {0.0f, -size * 0.5f, 0.0f}, lower);
  return std::move(mesh).Build();
}

}  // namespace

Mesh BlockLooks::GoalModel(float size) {
  return Bipyramid(4, size, 0.0f, {1.0f, 0.92f, 0.45f, 1.0f}, {0.98f, 0.70f, 0.20f, 1.0f});
}

Mesh BlockLooks::Gem(float size) {
  return Bipyramid(6, size, size * 0.15f, {0.50f, 1.0f, 0.86f, 1.0f}, {0.16f, 0.74f, 0.62f, 1.0f});
}

}  // namespace jelly
