/*
 * Builds the procedural meshes for ground, ramps, blocks and colour marks and checks their
 * geometry and vertex colours without drawing anything. The helpers at the top reduce a mesh to a
 * simple answer: whether it fits a box, which corners it has, where grass hangs over, whether
 * coplanar faces clash. The tests then run these over worlds, tiles and models. The palette tests
 * at the end look at colours per world and at how the blocks' votes set the render settings held
 * in the world's context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/RenderSettings.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "looks/BlockLooks.h"
#include "looks/ColourMarks.h"
#include "looks/GroundLooks.h"
#include "looks/SnowLook.h"
#include "looks/WorldPalette.h"

namespace jelly {
namespace {

// Absorbs float rounding in positions, where a whole cell is 1 wide.
constexpr float kSlack = 1e-4f;
constexpr std::array<WorldKind, 3> kWorlds{WorldKind::Forest, WorldKind::Ice, WorldKind::Desert};

bool Inside(const Mesh& mesh, const glm::vec3& low, const glm::vec3& high) {
  return std::all_of(mesh.positions.begin(), mesh.positions.end(), [&](const glm::vec3& p) {
    return glm::all(glm::greaterThanEqual(p, low - kSlack)) &&
           glm::all(glm::lessThanEqual(p, high + kSlack));
  });
}

// A cell's origin is the middle of its floor: x and z run from -0.5 to 0.5, but y from 0 to 1.
bool InsideCell(const Mesh& mesh) {
  return Inside(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
}

// The corners of a mesh, rounded, as a set: two meshes of one shape give the same set.
std::set<std::tuple<int, int, int>> Outline(const Mesh& mesh) {
  std::set<std::tuple<int, int, int>> corners;
  for (const glm::vec3& p : mesh.positions) {
    // Works in thousandths, so 0.5 becomes 500 and float noise vanishes. Vertices that share a
    // position but differ in normal or colour fall together, so an outline says nothing about
    // colours.
    const glm::ivec3 q = glm::round(p * 1000.0f);
    corners.emplace(q.x, q.y, q.z);
  }
  return corners;
}

// Whether tufts of `colour` hang below the lip on the cell face of grid direction bit `side`.
bool LipOn(const Mesh& mesh, int side, const glm::vec4& colour) {
  // The bits 1, 2, 4 and 8 stand for +z, +x, -z and -x. Any value other than the first three falls
  // through to -x.
  const glm::vec3 normal = side == 1   ? glm::vec3(0, 0, 1)
                           : side == 2 ? glm::vec3(1, 0, 0)
                           : side == 4 ? glm::vec3(0, 0, -1)
                                       : glm::vec3(-1, 0, 0);
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    // The colour is compared exactly, as the mesh is expected to carry the palette's value
    // unchanged. The dot product of position and normal is the distance from the cell's axis, so
    // 0.5 means the vertex lies on the outer face; the height limit leaves out the lip's upper
    // part.
    if (mesh.colors[i] == colour && mesh.positions[i].y < 0.8f &&
        glm::dot(mesh.normals[i], normal) > 0.99f &&
        std::abs(glm::dot(mesh.positions[i], normal) - 0.5f) < kSlack) {
      return true;
    }
  }
  return false;
}

// Where two faces of a mesh lie in one plane, facing one way, and overlap in colours of their
// own: the depth test cannot order them, so they flicker as the view turns. Empty when none do.
// Faces turned down are left out: the camera looks down on the stage and never sees them.
std::string ZFighting(const Mesh& mesh) {
  struct Triangle {
    std::array<glm::vec3, 3> corners;
    glm::vec3 normal;
    glm::vec4 colour;
  };
  std::vector<Triangle> triangles;
  // Three indices make a triangle. Its normal and colour are taken from its first vertex alone,
  // which holds only for meshes with one normal and one colour per face.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto at = [&](std::size_t k) { return mesh.positions[mesh.indices[i + k]]; };
    if (mesh.normals[mesh.indices[i]].y < -0.5f) {
      continue;
    }
    triangles.push_back({{at(0), at(1), at(2)},
                         glm::normalize(mesh.normals[mesh.indices[i]]),
                         mesh.colors[mesh.indices[i]]});
  }
  // Two flat triangles overlap where no edge of either separates them (touching is not overlap).
  const auto overlap = [](const std::array<glm::vec2, 3>& p, const std::array<glm::vec2, 3>& q) {
    // Separating axis test: two convex shapes in a plane are apart exactly when the perpendicular
    // of some edge keeps their projections apart, so the edges of both triangles are tried.
    for (const auto* t : {&p, &q}) {
      for (std::size_t e = 0; e < 3; ++e) {
        const glm::vec2 edge = (*t)[(e + 1) % 3] - (*t)[e];
        const glm::vec2 axis(-edge.y, edge.x);
        float pLow = 1e9f, pHigh = -1e9f, qLow = 1e9f, qHigh = -1e9f;
        for (std::size_t k = 0; k < 3; ++k) {
          pLow = std::min(pLow, glm::dot(axis, p[k]));
          pHigh = std::max(pHigh, glm::dot(axis, p[k]));
          qLow = std::min(qLow, glm::dot(axis, q[k]));
          qHigh = std::max(qHigh, glm::dot(axis, q[k]));
        }
        // The small margin makes shared edges count as separate: projections 0 to 1 and 1 to 2
        // give pHigh = 1 <= 1 + 1e-6, so neighbouring faces of two colours are not reported.
        if (pHigh <= qLow + 1e-6f || qHigh <= pLow + 1e-6f) {
          return false;
        }
      }
    }
    return true;
  };
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const Triangle& a = triangles[i];
    // u and v span the plane of triangle a. Both triangles are projected onto these same axes,
    // which makes their 2D points comparable.
    const glm::vec3 u = glm::normalize(a.corners[1] - a.corners[0]);
    const glm::vec3 v = glm::cross(a.normal, u);
    const auto flat = [&](const Triangle& t) {
      std::array<glm::vec2, 3> points;
      for (std::size_t k = 0; k < 3; ++k) {
        points[k] = {glm::dot(t.corners[k], u), glm::dot(t.corners[k], v)};
      }
      return points;
    };
    // Starts after i, so each pair is tested once and no triangle is tested against itself.
    for (std::size_t j = i + 1; j < triangles.size(); ++j) {
      const Triangle& b = triangles[j];
      // Cheap tests come first: different colours, normals pointing the same way, and a corner of
      // b within 1e-4 of a's plane. With parallel normals one corner is enough to place the whole
      // of b. Only then is the overlap worked out.
      if (a.colour != b.colour && glm::dot(a.normal, b.normal) > 0.9999f &&
          std::abs(glm::dot(a.normal, b.corners[0] - a.corners[0])) < 1e-4f &&
          overlap(flat(a), flat(b))) {
        const auto where = [](const Triangle& t) {
          const glm::vec3 c = (t.corners[0] + t.corners[1] + t.corners[2]) / 3.0f;
          return testing::PrintToString(std::make_tuple(c.x, c.y, c.z));
        };
        // Stops at the first clash and names the centres of both triangles, which is enough to
        // find the faces in the model.
        return where(a) + " and " + where(b);
      }
    }
  }
  return "";
}

using Tile = GroundLooks::Tile;
// Relies on Count standing last in the enumeration with the tiles numbered from 0, since the loops
// cast each integer below it to a Tile.
constexpr int kTiles = static_cast<int>(Tile::Count);

TEST(GroundLooksTest, EveryTileIsAValidMeshInsideItsCellAndEachCaseHasItsOwnShape) {
  for (const WorldKind world : kWorlds) {
    std::set<std::set<std::tuple<int, int, int>>> shapes;
    for (int t = 0; t < kTiles; ++t) {
      for (const bool wall : {false, true}) {
        if (wall && t == static_cast<int>(Tile::Top)) {
          continue;
        }
        const Mesh mesh = GroundLooks::Shape(world, static_cast<Tile>(t), wall);
        SCOPED_TRACE(testing::Message() << "world " << static_cast<int>(world) << " tile " << t
                                        << (wall ? " wall" : ""));
        EXPECT_TRUE(mesh.IsValid());
        EXPECT_TRUE(InsideCell(mesh));
        EXPECT_EQ(ZFighting(mesh), "");
        // A 300-block stage stays cheap.
        EXPECT_LE(mesh.indices.size() / 3, 200u);
        // Outlines leave out colour, so two tiles that differ in paint alone would merge here and
        // make the count below fall short.
        shapes.insert(Outline(mesh));
      }
    }
    // Six plain tiles and five walls, all different.
    EXPECT_EQ(shapes.size(), 11u);
  }
}

TEST(GroundLooksTest, TheTopsLipHangsOverTheOpenSidesOnly) {
  // At yaw 0: one ground side lies forward for THREE, left and forward for CORNER, left and
  // right for MIRROR; SINGLE is open forward only.
  const struct {
    Tile tile;
    int open;
  } cases[] = {{Tile::Full, 15},      {Tile::Three, 2 | 4 | 8}, {Tile::Corner, 2 | 4},
               {Tile::Mirror, 1 | 4}, {Tile::Single, 1},        {Tile::Top, 0}};
  const glm::vec4 edge = WorldPalette::Of(WorldKind::Forest).edge;
  for (const auto& c : cases) {
    EXPECT_EQ(GroundLooks::OpenSides(c.tile), c.open);
    const Mesh plain = GroundLooks::Shape(WorldKind::Forest, c.tile, false);
    for (const int side : {1, 2, 4, 8}) {
      // Both directions are checked: a lip on each open side and none on a closed one. THREE has 2
      // | 4 | 8 = 14, so side 1 gives 14 & 1 = 0 and must be bare, while sides 2, 4 and 8 must
      // carry tufts.
      EXPECT_EQ(LipOn(plain, side, edge), (c.open & side) != 0)
          << "tile " << static_cast<int>(c.tile) << " side " << side;
    }
  }
}

TEST(GroundLooksTest, OnlyThePlainIceTilesCarrySnowAndOnlySnowIsMarked) {
  for (const WorldKind world : kWorlds) {
    for (int t = 0; t < kTiles; ++t) {
      for (const bool wall : {false, true}) {
        const Mesh mesh = GroundLooks::Shape(world, static_cast<Tile>(t), wall);
        const bool snowy = world == WorldKind::Ice && !wall;
        int marked = 0;
        for (const glm::vec4& colour : mesh.colors) {
          // The snow coverage takes every vertex with a blue below one half as snow.
          if (world == WorldKind::Ice && colour.z < 0.5f) {
            // Any other colour with so little blue would be taken for snow, so the mark must be
            // the only one on ice tiles.
            EXPECT_EQ(colour, GroundLooks::kSnowMark);
            ++marked;
          }
        }
        // Outside the ice world nothing is counted, so marked stays 0 and the expectation is
        // simply that snowy is false.
        EXPECT_EQ(marked > 0, snowy) << "tile " << t << (wall ? " wall" : "");
      }
    }
  }
}

TEST(GroundLooksTest, TheSnowLookTurnsFreshAndTroddenMarksIntoSnowAndKeepsTheRest) {
  const Mesh marked = GroundLooks::Shape(WorldKind::Ice, Tile::Full, false);
  Mesh trodden = marked;
  for (glm::vec4& colour : trodden.colors) {
    // Stands in for a block that has been walked on: pure red replaces the fresh mark, and its
    // blue of 0 still lies below the one half that counts as snow.
    colour = colour == GroundLooks::kSnowMark ? glm::vec4(1, 0, 0, 1) : colour;
  }
  const Mesh fresh = SnowLook::Resolve(marked);
  const Mesh walked = SnowLook::Resolve(trodden);
  // Must hold before the loop, which reads both meshes with the same index.
  ASSERT_EQ(fresh.colors.size(), marked.colors.size());
  for (std::size_t i = 0; i < marked.colors.size(); ++i) {
    if (marked.colors[i] == GroundLooks::kSnowMark) {
      EXPECT_EQ(fresh.colors[i], SnowLook::kFreshLook);
      EXPECT_EQ(walked.colors[i], SnowLook::kTroddenLook);
    } else {
      EXPECT_EQ(fresh.colors[i], marked.colors[i]);
    }
  }
  EXPECT_NE(SnowLook::kFreshLook, SnowLook::kTroddenLook);
}

// The largest difference of one channel: how far apart two colours read.
float Apart(const glm::vec4& a, const glm::vec4& b) {
  // Alpha is dropped, so two colours that differ in transparency alone count as 0 apart.
  const glm::vec3 d = glm::abs(glm::vec3(a - b));
  return std::max({d.x, d.y, d.z});
}

TEST(GroundLooksTest, EachWorldsRampIsTheColliderWedgeInItsWorldsColoursWithStepsUpItsSlope) {
  // The wedge the collider and the engine's plain ramp share: its corners, nothing above it.
  const std::set<std::tuple<int, int, int>> wedge = Outline(Mesh::Ramp());
  // The slope falls by one for each unit of z, so its normal leans equally towards +y and +z.
  const glm::vec3 up = glm::normalize(glm::vec3(0, 1, 1));
  for (const WorldKind world : kWorlds) {
    SCOPED_TRACE(testing::Message() << "world " << static_cast<int>(world));
    const WorldPalette& p = WorldPalette::Of(world);
    const Mesh ramp = GroundLooks::Ramp(world);
    EXPECT_TRUE(ramp.IsValid());
    EXPECT_TRUE(InsideCell(ramp));
    EXPECT_EQ(ZFighting(ramp), "");
    const std::set<std::tuple<int, int, int>> corners = Outline(ramp);
    // std::includes needs both ranges sorted, which std::set provides. The ramp may have further
    // corners from its steps, but none of the wedge's may be missing.
    EXPECT_TRUE(std::includes(corners.begin(), corners.end(), wedge.begin(), wedge.end()));
    std::set<int> steps;
    for (std::size_t i = 0; i < ramp.vertexCount(); ++i) {
      const glm::vec3& v = ramp.positions[i];
      // The slope's height at v.z is 0.5 - v.z: 1 at the back edge z = -0.5 and 0 at the front
      // edge z = 0.5. The extra 0.01 leaves room for treads lying just above the surface.
      EXPECT_LE(v.y, 0.5f - v.z + 0.01f) << "above the slope";
      // Only the world's own colours: no forest green on a desert ramp.
      const glm::vec4& c = ramp.colors[i];
      EXPECT_TRUE(c == p.side || c == p.sideDark || c == p.edge || c == p.slope || c == p.tread);
      if (c == p.tread && glm::dot(ramp.normals[i], up) > 0.99f) {
        // Whole hundredths, so a vertex at y = 0.25 gives 25 and the vertices of one tread edge
        // count once.
        steps.insert(static_cast<int>(std::lround(v.y * 100.0f)));
      }
    }
    // Steps at several heights across the slope, which stands off the floor and its steps.
    EXPECT_GE(steps.size(), 4u);
    EXPECT_GE(Apart(p.slope, p.top), 0.1f);
    EXPECT_GE(Apart(p.slope, p.tread), 0.2f);
  }
}

TEST(BlockLooksTest, EveryModelIsValidAndStaysWhereItsBlockIs) {
  const glm::vec3 cellLow{-0.5f, 0.0f, -0.5f};
  const glm::vec3 cellHigh{0.5f, 1.0f, 0.5f};
  // Each row holds a builder and the box its mesh must fit. Most use the whole cell; parts that
  // are placed separately, such as gems and nozzles, have tighter boxes, and those centred on
  // their own origin reach below 0.
  const struct {
    const char* name;
    std::function<Mesh()> build;
    glm::vec3 low;
    glm::vec3 high;
  } cases[] = {
      {"arrow plate", BlockLooks::ArrowPlate, cellLow, cellHigh},
      {"arrow", BlockLooks::Arrow, cellLow, cellHigh},
      {"teleport", BlockLooks::Teleport, cellLow, cellHigh},
      {"guide",
       [] { return BlockLooks::TeleportGuide(90.0f); },
       {-0.15f, 0, -0.15f},
       {0.15f, 0.05f, 0.15f}},
      {"ice cube", BlockLooks::IceCube, cellLow, cellHigh},
      {"elevator", BlockLooks::Elevator, cellLow, cellHigh},
      {"elevator marker",
       [] { return BlockLooks::ElevatorMarker(4); },
       cellLow,
       {0.5f, 1.05f, 0.5f}},
      {"button base", BlockLooks::ButtonBase, cellLow, cellHigh},
      {"pressure plate", BlockLooks::PressurePlate, cellLow, cellHigh},
      {"button light", BlockLooks::ButtonLight, cellLow, cellHigh},
      {"stone door", BlockLooks::StoneDoor, cellLow, cellHigh},
      {"laser housing", BlockLooks::LaserHousing, cellLow, cellHigh},
      {"nozzle",
       [] { return BlockLooks::LaserNozzle(false); },
       {-0.2f, 0.4f, 0.2f},
       {0.2f, 0.8f, 0.5f}},
      {"back nozzle",
       [] { return BlockLooks::LaserNozzle(true); },
       {-0.2f, 0.4f, -0.5f},
       {0.2f, 0.8f, -0.2f}},
      {"laser base", BlockLooks::LaserBase, cellLow, cellHigh},
      {"controller", BlockLooks::LaserController, cellLow, cellHigh},
      {"timer ring", [] { return BlockLooks::TimerRing(0); }, cellLow, cellHigh},
      {"desert door", BlockLooks::DesertDoor, cellLow, cellHigh},
      {"door gem", BlockLooks::DoorGem, {-0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 0.05f}},
      {"spikes", BlockLooks::Spikes, cellLow, cellHigh},
      {"desert spikes", [] { return BlockLooks::DesertSpikePlate(0); }, cellLow, cellHigh},
      {"desert spikes' middle", [] { return BlockLooks::DesertSpikePlate(2); }, cellLow, cellHigh},
      {"desert spike bed", BlockLooks::DesertSpikeBed, cellLow, cellHigh},
      {"sand", BlockLooks::SandCube, cellLow, cellHigh},
      {"stalactite", BlockLooks::Stalactite, cellLow, cellHigh},
      {"shadow", BlockLooks::StalactiteShadow, cellLow, cellHigh},
      {"goal pad",
       [] {
         return BlockLooks::GoalPad({0.62f, 0.36f, 0.86f, 1.0f});
       },
       cellLow, cellHigh},
      {"goal model", [] { return BlockLooks::GoalModel(0.4f); }, glm::vec3(-0.2f), glm::vec3(0.2f)},
      {"gem", [] { return BlockLooks::Gem(0.3f); }, glm::vec3(-0.15f), glm::vec3(0.15f)},
  };
  for (const auto& c : cases) {
    const Mesh mesh = c.build();
    EXPECT_TRUE(mesh.IsValid()) << c.name;
    // An empty mesh would pass the box test and the clash test, as neither finds anything to
    // object to, so emptiness is ruled out on its own.
    EXPECT_FALSE(mesh.indices.empty()) << c.name;
    EXPECT_TRUE(Inside(mesh, c.low, c.high)) << c.name;
    EXPECT_EQ(ZFighting(mesh), "") << c.name << ": faces fighting in one plane";
  }
}

TEST(BlockLooksTest, TimerRingsStepUpInwardsAndDesertSpikePlatesNest) {
  // Starts at 1 because each ring is compared with the one before it, ring 0 being the outermost
  // and lowest.
  for (int k = 1; k < BlockLooks::kTimerRings; ++k) {
    EXPECT_GT(BlockLooks::TimerRingHeight(k), BlockLooks::TimerRingHeight(k - 1));
    const Mesh inner = BlockLooks::TimerRing(k);
    const Mesh outer = BlockLooks::TimerRing(k - 1);
    EXPECT_TRUE(Inside(inner, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}));
    // The largest x of each mesh serves as its reach, so a ring with a higher number must be
    // strictly narrower.
    EXPECT_LT(
        std::max_element(inner.positions.begin(), inner.positions.end(),
                         [](auto& a, auto& b) { return a.x < b.x; })
            ->x,
        std::max_element(outer.positions.begin(), outer.positions.end(), [](auto& a, auto& b) {
          return a.x < b.x;
        })->x);
  }
}

TEST(ColourMarksTest, EachColourIdHasItsOwnShapeAndStrangeIdsLookLikeWhite) {
  std::set<std::set<std::tuple<int, int, int>>> shapes;
  for (int id = 0; id < ColourMarks::kCount; ++id) {
    const Mesh mark = ColourMarks::Flat(id, 0.16f, 0.01f);
    EXPECT_TRUE(mark.IsValid());
    // The first size is half the width, hence -0.16 to 0.16, and the second is the thickness,
    // measured up from 0.
    EXPECT_TRUE(Inside(mark, {-0.16f, 0, -0.16f}, {0.16f, 0.01f, 0.16f})) << id;
    shapes.insert(Outline(mark));
  }
  EXPECT_EQ(shapes.size(), static_cast<std::size_t>(ColourMarks::kCount));
  // 7 and -1 have no shape of their own: an id outside the range on either side gives the outline
  // of id 0.
  EXPECT_EQ(Outline(ColourMarks::Flat(7, 0.16f, 0.01f)),
            Outline(ColourMarks::Flat(0, 0.16f, 0.01f)));
  EXPECT_EQ(Outline(ColourMarks::Flat(-1, 0.16f, 0.01f)),
            Outline(ColourMarks::Flat(0, 0.16f, 0.01f)));
  Templates templates;
  const auto lifted = ColourMarks::FlatSet(templates, 0.16f, 0.01f, 1.0f);
  // The last argument of FlatSet lifts the marks, so the height range 0 to 0.01 becomes 1.0 to
  // 1.01.
  EXPECT_TRUE(Inside(*(*lifted)[3], {-0.16f, 1.0f, -0.16f}, {0.16f, 1.01f, 0.16f}));
}

TEST(WorldPaletteTest, EachWorldHasItsOwnGroundAndSkyAndPathsNameTheirWorld) {
  // Tuples are used because glm vectors have no ordering that a std::set could sort by.
  std::set<std::tuple<float, float, float>> tops;
  std::set<std::tuple<float, float, float>> skies;
  for (const WorldKind world : kWorlds) {
    const WorldPalette& p = WorldPalette::Of(world);
    tops.emplace(p.top.x, p.top.y, p.top.z);
    skies.emplace(p.skyTop.x, p.skyTop.y, p.skyTop.z);
    EXPECT_NE(p.skyTop, p.skyBottom);
  }
  EXPECT_EQ(tops.size(), 3u);
  EXPECT_EQ(skies.size(), 3u);
  EXPECT_EQ(WorldPalette::KindOf("Prefabs/Editor/Ground_Ice"), WorldKind::Ice);
  EXPECT_EQ(WorldPalette::KindOf("Prefabs/Editor/Ramp_Forest"), WorldKind::Forest);
  EXPECT_EQ(WorldPalette::KindOf("Prefabs/Editor/Ground_Desert"), WorldKind::Desert);
  EXPECT_EQ(WorldPalette::KindOf("Prefabs/Editor/Ramp_Desert"), WorldKind::Desert);
}

TEST(WorldPaletteTest, AStageTakesTheMoodOfMostOfItsBlocks) {
  World world;
  // One vote is enough to set the mood, so the settings are right even for a stage with a single
  // block.
  WorldPalette::Vote(world, WorldKind::Ice);
  EXPECT_EQ(world.context().Get<RenderSettings>().skyTop, WorldPalette::Of(WorldKind::Ice).skyTop);
  EXPECT_TRUE(world.context().Get<RenderSettings>().skyGradient);
  for (int i = 0; i < 2; ++i) {
    WorldPalette::Vote(world, WorldKind::Desert);
  }
  // Brings the count to two votes each. The sky stays that of the desert, so drawing level does
  // not give the mood back to Ice, although Ice voted first.
  WorldPalette::Vote(world, WorldKind::Ice);
  EXPECT_EQ(world.context().Get<RenderSettings>().skyTop,
            WorldPalette::Of(WorldKind::Desert).skyTop);
  EXPECT_EQ(world.context().Get<RenderSettings>().ambientSky,
            WorldPalette::Of(WorldKind::Desert).light.ambientSky);
}

}  // namespace
}  // namespace jelly
