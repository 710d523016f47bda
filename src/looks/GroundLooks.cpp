#include "looks/GroundLooks.h"

#include <array>
#include <vector>

#include "looks/MeshBuilder.h"

namespace jelly {

namespace {

// How far the body of a cube stands back from an open side, under the lip of its top.
constexpr float kInset = 0.045f;
constexpr float kLipBottom = 0.84f;
constexpr float kDuneRippleDepth = 0.015f;
// The band of darker rock along a desert side.
constexpr float kBandLow = 0.32f;
constexpr float kBandHigh = 0.42f;
// A ramp's steps: where each starts up the slope (as a height), how far up it reaches, how far
// it stands off the slope (in y and in z) and how far its ends stay in from the sides.
constexpr std::array<float, 3> kTreadRises{0.2f, 0.45f, 0.7f};
constexpr float kTreadWidth = 0.07f;
constexpr float kTreadLift = 0.004f;
constexpr float kTreadInset = 0.05f;

struct Side {
  int bit;
  float yaw;  // turns a piece built on the +z side onto this side
};
constexpr std::array<Side, 4> kSides{Side{1, 0.0f}, Side{2, 90.0f}, Side{4, 180.0f},
                                     Side{8, 270.0f}};

// What hangs over one open side, built on the +z side: the lip of the top, its tufts (grass,
// snow drips) and a stone set in the side.
Mesh SideDecor(WorldKind kind, bool wall, const glm::vec4& lip, const WorldPalette& palette) {
  MeshBuilder decor;
  const float face = 0.5f;
  const float body = 0.5f - kInset;
  if (!wall) {
    decor.Box({-0.5f, kLipBottom, body}, {0.5f, 1.0f, face}, lip);
    if (kind != WorldKind::Desert) {
      // Tufts of uneven length, so that a row of cubes does not look stamped.
      constexpr std::array<float, 4> kLength{0.10f, 0.06f, 0.12f, 0.07f};
      for (std::size_t i = 0; i < kLength.size(); ++i) {
        const float x = -0.375f + 0.25f * static_cast<float>(i);
        decor.Face({{x - 0.1f, kLipBottom, face},
                    {x + 0.1f, kLipBottom, face},
                    {x, kLipBottom - kLength[i], face}},
                   {0, 0, 1}, lip);
      }
    }
  }
  // A band of darker rock along the side: strata in the desert, a stone elsewhere.
  if (kind == WorldKind::Desert) {
    decor.Box({-body, kBandLow, body}, {body, kBandHigh, face - 0.01f}, palette.sideDark);
  } else {
    const float x = kind == WorldKind::Ice ? 0.18f : -0.2f;
    decor.Box({x - 0.12f, 0.28f, body}, {x + 0.12f, 0.44f, face - 0.01f}, palette.sideDark);
  }
  return std::move(decor).Build();
}

}  // namespace

int GroundLooks::OpenSides(Tile tile) {
  switch (tile) {
    case Tile::Full:
      return 15;
    case Tile::Three:
      return 2 | 4 | 8;
    case Tile::Corner:
      return 2 | 4;
    case Tile::Mirror:
      return 1 | 4;
    case Tile::Single:
      return 1;
    default:
      return 0;
  }
}

Mesh GroundLooks::Shape(WorldKind kind, Tile tile, bool wall) {
  const WorldPalette& palette = WorldPalette::Of(kind);
  const bool snow = kind == WorldKind::Ice && !wall;
  const glm::vec4 top = wall ? palette.side : snow ? kSnowMark : palette.top;
  const glm::vec4 lip = snow ? kSnowMark : palette.edge;
  const int open = OpenSides(tile);
  const auto inset = [open](int bit) { return (open & bit) != 0 ? kInset : 0.0f; };
  // Desert sand lies a little below the rim of its lips, with wind ripples across it.
  const bool dunes = kind == WorldKind::Desert && !wall;
  const float height = dunes ? 1.0f - kDuneRippleDepth : 1.0f;
  MeshBuilder mesh;
  mesh.Box({-0.5f + inset(8), 0.0f, -0.5f + inset(4)}, {0.5f - inset(2), height, 0.5f - inset(1)},
           palette.side, top);
  if (dunes) {
    const glm::vec4 ripple = glm::mix(palette.top, palette.edge, 0.4f);
    mesh.Box({-0.3f, height, -0.12f}, {0.18f, 1.0f, -0.06f}, ripple, ripple)
        .Box({-0.08f, height, 0.16f}, {0.32f, 1.0f, 0.22f}, ripple, ripple);
  }
  const Mesh decor = SideDecor(kind, wall, lip, palette);
  for (const Side& side : kSides) {
    if ((open & side.bit) != 0) {
      mesh.Append(decor, glm::vec3(0.0f), side.yaw);
    }
  }
  return std::move(mesh).Build();
}

Mesh GroundLooks::Ramp(WorldKind kind) {
  const WorldPalette& palette = WorldPalette::Of(kind);
  const float h = 0.5f;
  const float lip = 0.1f;
  MeshBuilder mesh;
  mesh.Face({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, -1, 0}, palette.side);
  mesh.Face({{-h, 0, -h}, {-h, 1, -h}, {h, 1, -h}, {h, 0, -h}}, {0, 0, -1}, palette.side);
  mesh.Face({{-h, 0, h}, {h, 0, h}, {h, 1, -h}, {-h, 1, -h}}, {0, 1, 1}, palette.slope);
  // Steps across the slope, a hair above it: they tell the way up from every side of the view,
  // and set the ramp off from a floor of a colour close to its slope's.
  const auto onSlope = [h](float x, float rise) {
    return glm::vec3(x, rise, h - rise) + glm::vec3(0.0f, kTreadLift, kTreadLift);
  };
  const float w = h - kTreadInset;
  for (const float rise : kTreadRises) {
    const float top = rise + kTreadWidth;
    mesh.Face({onSlope(-w, rise), onSlope(w, rise), onSlope(w, top), onSlope(-w, top)}, {0, 1, 1},
              palette.tread);
  }
  for (const float x : {h, -h}) {
    // The side, cut in slices under a strip of the slope's edge colour: the desert's carries the
    // band of darker rock its ground's sides have.
    const auto slice = [&](float y0, float y1, const glm::vec4& colour) {
      std::vector<glm::vec3> corners{{x, y0, -h}, {x, y0, h - lip - y0}, {x, y1, h - lip - y1}};
      // The top slice ends in a point at the back.
      if (h - lip - y1 > -h + 1e-4f) {
        corners.emplace_back(x, y1, -h);
      }
      mesh.Polygon(corners, {x, 0, 0}, colour);
    };
    if (kind == WorldKind::Desert) {
      slice(0.0f, kBandLow, palette.side);
      slice(kBandLow, kBandHigh, palette.sideDark);
      slice(kBandHigh, 1.0f - lip, palette.side);
    } else {
      slice(0.0f, 1.0f - lip, palette.side);
    }
    mesh.Face({{x, 0, h}, {x, 0, h - lip}, {x, 1 - lip, -h}, {x, 1, -h}}, {x, 0, 0}, palette.edge);
  }
  return std::move(mesh).Build();
}

}  // namespace jelly
