#include "engine/physics/ProbeWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexPolytope.h"
#include "engine/physics/SpatialGrid.h"

namespace jelly {

namespace {

constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Cell boundaries sit on block centres (x, z integer; y half-integer for blocks standing on
// integer heights), so a block's faces lie mid-cell and the binning margin never spills it
// into the cells of its neighbours.
constexpr glm::vec3 kGridOffset{0.0f, 0.5f, 0.0f};
// Bins and cell walks are widened by this much so rounding in the walk never loses a hit.
constexpr float kMargin = 1e-3f;
// Colliders covering more cells than this are tested by every query instead of being binned.
constexpr long kMaxBinnedCells = 512;

// Faces of the unit shape: 0..5 are -x, +x, -y, +y, -z, +z; 6 is the wedge's slope.
constexpr int kSlopeFace = 6;

glm::vec3 LocalFaceNormal(int face) {
  if (face == kSlopeFace) {
    return {0.0f, 1.0f, 1.0f};
  }
  glm::vec3 n(0.0f);
  n[face / 2] = (face % 2 == 0) ? -1.0f : 1.0f;
  return n;
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The grid cell holding a world point, pulled into the grid's range.
glm::ivec3 CellOf(const glm::vec3& p) {
  const float range = static_cast<float>(SpatialGrid::kCellRange);
  return glm::ivec3(glm::clamp(glm::floor(p - kGridOffset), -range, range));
}

// Quarter turns arrive with rounding noise (cos 90 degrees is not 0 in floats). Dropping it keeps
// faces that should lie on the grid exactly on it, so rays along them graze as they should.
glm::mat4 SnapQuarterTurns(glm::mat4 m) {
  for (int col = 0; col < 3; ++col) {
    const float noise = 1e-6f * glm::length(glm::vec3(m[col]));
    for (int row = 0; row < 3; ++row) {
      if (std::abs(m[col][row]) < noise) {
        m[col][row] = 0.0f;
      }
    }
  }
  return m;
}

bool IsDiagonal(const glm::mat3& m) {
  return m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f &&
         m[2][0] == 0.0f && m[2][1] == 0.0f;
}

struct ProbeRay {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
  glm::vec3 inverseDirection;
  float maxDistance;
};

// Narrows [tIn, tOut] to where o + t d lies in the box [lo, hi]; `face` becomes the entry face
// (0..5 = -x, +x, -y, +y, -z, +z). False when a slab parallel to the ray misses it.
bool ClipToSlabs(const glm::vec3& o, const glm::vec3& d, const glm::vec3& inverseD,
                 const glm::vec3& lo, const glm::vec3& hi, float& tIn, float& tOut, int& face) {
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
        return false;
      }
      continue;
    }
    float tNear = (lo[axis] - o[axis]) * inverseD[axis];
    float tFar = (hi[axis] - o[axis]) * inverseD[axis];
    int nearFace = axis * 2;
    if (d[axis] < 0.0f) {
      std::swap(tNear, tFar);
      ++nearFace;
    }
    if (tNear > tIn) {
      tIn = tNear;
      face = nearFace;
    }
    tOut = std::min(tOut, tFar);
  }
  return true;
}

// A ray query's answer for one collider before it becomes a RayHit.
struct Candidate {
  float distance;
  std::uint64_t order;
  std::uint32_t slot;
  int face;

  bool operator<(const Candidate& o) const {
    return distance < o.distance || (distance == o.distance && order < o.order);
  }
};

}  // namespace

struct ProbeWorld::Impl {
  struct Body {
    Collider* collider = nullptr;  // null while the slot is free
    std::uint64_t order = 0;       // registration order, for ties
    bool dirty = false;
    bool live = false;  // enabled, active and non-degenerate: visible to queries
    bool binned = false;
    bool wedge = false;
    bool trigger = false;
    // World to unit-shape space: the shape is [-0.5, 0.5]^3 (cut by y + z <= 0 for a wedge).
    glm::mat3 toShape{1.0f};
    glm::vec3 toShapeOffset{0.0f};
    ConvexPolytope hull;
    glm::ivec3 cellLo{0};
    glm::ivec3 cellHi{0};
  };

  // A trigger overlap seen at the last delivery, by registration order (never reused).
  struct Pair {
    std::uint64_t first;
    std::uint64_t second;
    std::uint32_t firstSlot;
    std::uint32_t secondSlot;
    bool operator<(const Pair& o) const {
      return first < o.first || (first == o.first && second < o.second);
    }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };

  // What a ray needs first of every candidate, packed apart from the bodies so a cell's
  // candidates share cache lines. A zero layer bit hides the slot.
  struct RayShape {
    glm::vec3 lo{0.0f};
    std::uint32_t layerBit = 0;
    glm::vec3 hi{0.0f};
    bool axisAligned = false;  // a box whose world bounds are exactly itself
  };

  explicit Impl(World& w) : world(w) {}

  World& world;
  std::vector<Body> bodies;
  std::vector<RayShape> rayShapes;  // by slot, like bodies
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> dirtySlots;
  std::vector<std::uint32_t> unbinned;  // live colliders too big for the grid
  SpatialGrid grid;
  std::uint64_t nextOrder = 0;
  bool useIndex = true;
  bool boundsDirty = false;
  bool anyBinned = false;
  glm::ivec3 boundsLo{0};
  glm::ivec3 boundsHi{0};
  // How many binned bodies start (lowEdges) and end (highEdges) at each cell coordinate, per
  // axis: the bounds follow every change from these without walking all bodies, which would
  // make building a stage quadratic in its blocks.
  std::array<std::map<int, std::uint32_t>, 3> lowEdges;
  std::array<std::map<int, std::uint32_t>, 3> highEdges;
  std::vector<Pair> triggerPairs;
  // Counts every change a query could see (a collider added, removed, moved, switched, put on
  // another layer). While it stands still, every query has the answer it had.
  std::uint64_t version = 0;
  // The version the trigger pairs were last worked out at.
  std::uint64_t pairsVersion = ~0ULL;
  // Answers to recent rays, each valid while the version it was found at stands: resting pieces
  // ask the same rays every frame.
  struct RayMemo {
    std::uint64_t version = ~0ULL;
    std::array<std::uint32_t, 8> key{};
    std::optional<RayHit> hit;
  };
  static constexpr std::size_t kRayMemos = 128;
  std::array<RayMemo, kRayMemos> rayMemos;
  // Per-slot marks so a collider met in several cells is tested once per query.
  std::vector<std::uint32_t> stamps;
  std::uint32_t stamp = 0;

  Body* Find(const Collider& c) {
    if (c.probeIndex >= bodies.size() || bodies[c.probeIndex].collider != &c) {
      return nullptr;
    }
    return &bodies[c.probeIndex];
  }

  void MarkDirty(std::uint32_t slot) {
    if (!bodies[slot].dirty) {
      bodies[slot].dirty = true;
      dirtySlots.push_back(slot);
    }
  }

  void Unbin(std::uint32_t slot) {
    Body& b = bodies[slot];
    if (b.binned) {
      grid.Erase(slot, b.cellLo, b.cellHi);
      CountEdges(b, false);
      b.binned = false;
    } else if (b.live) {
      std::erase(unbinned, slot);
    }
    b.live = false;
    rayShapes[slot] = RayShape{};
  }

  void CountEdges(const Body& b, bool add) {
    for (int axis = 0; axis < 3; ++axis) {
      for (auto [edges, at] : {std::pair{&lowEdges[axis], b.cellLo[axis]},
                               std::pair{&highEdges[axis], b.cellHi[axis]}}) {
        if (add) {
          ++(*edges)[at];
        } else if (const auto it = edges->find(at); --it->second == 0) {
          edges->erase(it);
        }
      }
    }
    boundsDirty = true;
  }

  // Brings one body up to date; answers whether any query could tell. A body told of a change
  // that left its solid as it was (a block given the turn it had) stays binned as it is, and
  // rays answered before still hold: building a stage sets the turn of every block.
  bool Rebin(std::uint32_t slot) {
    Body& b = bodies[slot];
    b.dirty = false;
    const bool wasLive = b.live;
    Collider& c = *b.collider;
    if (!c.isActiveAndEnabled()) {
      Unbin(slot);
      return wasLive;
    }
    const Transform& t = c.transform();
    const glm::mat4 objectToWorld =
        c.ignoresScale()
            ? glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation())
            : t.localToWorldMatrix();
    const glm::mat4 shapeToWorld =
        SnapQuarterTurns(glm::scale(glm::translate(objectToWorld, c.center()), c.size()));
    const glm::mat3 linear(shapeToWorld);
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f || !Finite(glm::vec3(shapeToWorld[3]))) {
      Unbin(slot);
      world.log().Warning("Collider on " + c.gameObject().name() +
                          " has no volume; probes ignore it");
      return wasLive;
    }
    const bool wedge = c.shape() == Collider::Shape::Wedge;
    ConvexPolytope hull = ConvexPolytope::FromUnitShape(shapeToWorld, wedge);
    const int layer = c.gameObject().layer();
    const RayShape shape{hull.aabbMin, (layer >= 0 && layer < 32) ? Layers::Bit(layer) : 0u,
                         hull.aabbMax, !wedge && IsDiagonal(linear)};
    const glm::mat3 toShape = glm::inverse(linear);
    const glm::vec3 toShapeOffset = -(toShape * glm::vec3(shapeToWorld[3]));
    const RayShape& was = rayShapes[slot];
    if (b.binned && b.wedge == wedge && b.trigger == c.isTrigger() && shape.lo == was.lo &&
        shape.hi == was.hi && shape.layerBit == was.layerBit &&
        shape.axisAligned == was.axisAligned &&
        (shape.axisAligned || (toShape == b.toShape && toShapeOffset == b.toShapeOffset))) {
      return false;
    }
    const glm::ivec3 cellLo = CellOf(hull.aabbMin - kMargin);
    const glm::ivec3 cellHi = CellOf(hull.aabbMax + kMargin);
    // Put on another layer or turned in place: the same cells hold it.
    const bool sameCells = b.binned && cellLo == b.cellLo && cellHi == b.cellHi;
    if (!sameCells) {
      Unbin(slot);
    }
    b.live = true;
    b.wedge = wedge;
    b.trigger = c.isTrigger();
    b.toShape = toShape;
    b.toShapeOffset = toShapeOffset;
    b.hull = std::move(hull);
    rayShapes[slot] = shape;
    if (sameCells) {
      return true;
    }
    b.cellLo = cellLo;
    b.cellHi = cellHi;
    const glm::i64vec3 span = glm::i64vec3(b.cellHi - b.cellLo) + std::int64_t{1};
    const int edge = SpatialGrid::kCellRange;
    if (span.x * span.y * span.z > kMaxBinnedCells ||
        glm::any(glm::equal(glm::abs(b.cellLo), glm::ivec3(edge))) ||
        glm::any(glm::equal(glm::abs(b.cellHi), glm::ivec3(edge)))) {
      unbinned.push_back(slot);
      return true;
    }
    grid.Insert(slot, b.cellLo, b.cellHi);
    CountEdges(b, true);
    b.binned = true;
    return true;
  }

  // Brings the index up to date with every change reported since the last query.
  void Refresh() {
    bool changed = false;
    for (std::size_t i = 0; i < dirtySlots.size(); ++i) {
      const std::uint32_t slot = dirtySlots[i];
      if (bodies[slot].dirty && Rebin(slot)) {
        changed = true;
      }
    }
    dirtySlots.clear();
    if (changed) {
      ++version;
    }
    if (!boundsDirty) {
      return;
    }
    boundsDirty = false;
    anyBinned = !lowEdges[0].empty();
    if (!anyBinned) {
      return;
    }
    for (int axis = 0; axis < 3; ++axis) {
      boundsLo[axis] = lowEdges[axis].begin()->first;
      boundsHi[axis] = highEdges[axis].rbegin()->first;
    }
  }

  std::uint32_t NextStamp() {
    stamps.resize(bodies.size(), 0);
    if (++stamp == 0) {
      std::fill(stamps.begin(), stamps.end(), 0);
      stamp = 1;
    }
    return stamp;
  }

  // True the first time a slot is met in the current query.
  bool FirstVisit(std::uint32_t slot) {
    if (stamps[slot] == stamp) {
      return false;
    }
    stamps[slot] = stamp;
    return true;
  }

  // Exact ray test against one collider. The ray is clipped against the planes of the unit
  // shape; a collider that contains the origin (on its boundary included, unless the ray
  // heads strictly inwards there) is not hit.
  static bool Intersect(const RayShape& shape, const Body& b, const ProbeRay& ray, Candidate& out) {
    float tIn = -kInf;
    float tOut = kInf;
    int face = -1;
    if (shape.axisAligned) {
      // Most blocks: the world bounds are the box itself, no change of frame needed.
      if (!ClipToSlabs(ray.origin, ray.direction, ray.inverseDirection, shape.lo, shape.hi, tIn,
                       tOut, face)) {
        return false;
      }
    } else {
      const glm::vec3 o = b.toShape * ray.origin + b.toShapeOffset;
      const glm::vec3 d = b.toShape * ray.direction;
      if (!ClipToSlabs(o, d, 1.0f / d, glm::vec3(-0.5f), glm::vec3(0.5f), tIn, tOut, face)) {
        return false;
      }
      if (b.wedge) {
        const float facing = d.y + d.z;
        const float gap = -(o.y + o.z);
        if (facing == 0.0f) {
          if (gap < 0.0f) {
            return false;
          }
        } else if (facing < 0.0f) {
          if (const float t = gap / facing; t > tIn) {
            tIn = t;
            face = kSlopeFace;
          }
        } else {
          tOut = std::min(tOut, gap / facing);
        }
      }
    }
    if (!(tIn >= 0.0f && tIn <= tOut && tIn <= ray.maxDistance + ProbeWorld::kReachSlack)) {
      return false;
    }
    out.distance = tIn + 0.0f;  // no negative zero
    out.face = face;
    return true;
  }

  void TestSlot(std::uint32_t slot, const ProbeRay& ray, std::uint32_t mask,
                std::vector<Candidate>* all, Candidate& best) {
    const RayShape& shape = rayShapes[slot];
    Candidate c{};
    if ((shape.layerBit & mask) == 0 || !FirstVisit(slot) ||
        !Intersect(shape, bodies[slot], ray, c)) {
      return;
    }
    c.slot = slot;
    c.order = bodies[slot].order;
    if (all != nullptr) {
      all->push_back(c);
    } else if (c < best) {
      best = c;
    }
  }

  // Tests every collider the ray may meet. With `all` null only the nearest is kept in `best`,
  // and the cell walk stops once it is past it; otherwise every hit goes to `all`.
  void Cast(const ProbeRay& ray, std::uint32_t mask, std::vector<Candidate>* all, Candidate& best) {
    NextStamp();
    if (!useIndex) {
      for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
        if (bodies[slot].live) {
          TestSlot(slot, ray, mask, all, best);
        }
      }
      return;
    }
    for (std::uint32_t slot : unbinned) {
      TestSlot(slot, ray, mask, all, best);
    }
    if (!anyBinned) {
      return;
    }
    // Clip the ray to the cells in use, then walk them in order (3D DDA).
    const glm::vec3 g = ray.origin - kGridOffset;  // in cell units
    const glm::vec3& dir = ray.direction;
    const glm::vec3 lo(boundsLo);
    const glm::vec3 hi = glm::vec3(boundsHi) + 1.0f;
    float t0 = 0.0f;
    float t1 = ray.maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
      if (dir[axis] == 0.0f) {
        if (g[axis] < lo[axis] || g[axis] > hi[axis]) {
          return;
        }
        continue;
      }
      float a = (lo[axis] - g[axis]) * ray.inverseDirection[axis];
      float b = (hi[axis] - g[axis]) * ray.inverseDirection[axis];
      if (a > b) {
        std::swap(a, b);
      }
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    if (t0 > t1 + kMargin) {
      return;
    }
    glm::ivec3 cell = glm::clamp(CellOf(ray.origin + dir * t0), boundsLo, boundsHi);
    glm::ivec3 step(0);
    glm::vec3 tNext(kInf);
    for (int axis = 0; axis < 3; ++axis) {
      if (dir[axis] != 0.0f) {
        step[axis] = dir[axis] > 0.0f ? 1 : -1;
        const float boundary = static_cast<float>(cell[axis] + (step[axis] > 0 ? 1 : 0));
        tNext[axis] = (boundary - g[axis]) * ray.inverseDirection[axis];
      }
    }
    float tCell = t0;
    for (;;) {
      const float limit = all != nullptr ? t1 : std::min(t1, best.distance);
      if (tCell > limit + kMargin) {
        return;
      }
      for (std::uint32_t slot : grid.At(cell)) {
        TestSlot(slot, ray, mask, all, best);
      }
      const int axis =
          tNext.x <= tNext.y ? (tNext.x <= tNext.z ? 0 : 2) : (tNext.y <= tNext.z ? 1 : 2);
      if (tNext[axis] > t1 + kMargin) {
        return;
      }
      tCell = tNext[axis];
      cell[axis] += step[axis];
      if (cell[axis] < boundsLo[axis] || cell[axis] > boundsHi[axis]) {
        return;
      }
      const float boundary = static_cast<float>(cell[axis] + (step[axis] > 0 ? 1 : 0));
      tNext[axis] = (boundary - g[axis]) * ray.inverseDirection[axis];
    }
  }

  RayHit ToHit(const ProbeRay& ray, const Candidate& c) const {
    const Body& b = bodies[c.slot];
    RayHit hit;
    hit.collider = b.collider;
    hit.object = &b.collider->gameObject();
    hit.distance = c.distance;
    hit.point = ray.origin + ray.direction * c.distance;
    const glm::vec3 n = LocalFaceNormal(c.face);
    hit.normal = rayShapes[c.slot].axisAligned ? n : glm::normalize(glm::transpose(b.toShape) * n);
    return hit;
  }

  // Slots of live colliders whose solids overlap `probe`, in registration order.
  std::vector<std::uint32_t> Overlapping(const ConvexPolytope& probe, std::uint32_t mask,
                                         std::uint32_t skipSlot) {
    std::vector<std::uint32_t> out;
    NextStamp();
    const auto test = [&](std::uint32_t slot) {
      const Body& b = bodies[slot];
      if (slot != skipSlot && (rayShapes[slot].layerBit & mask) != 0 && FirstVisit(slot) &&
          b.hull.Overlaps(probe, kOverlapEpsilon)) {
        out.push_back(slot);
      }
    };
    const glm::ivec3 lo = glm::max(CellOf(probe.aabbMin - kMargin), boundsLo);
    const glm::ivec3 hi = glm::min(CellOf(probe.aabbMax + kMargin), boundsHi);
    const glm::i64vec3 span = glm::max(glm::i64vec3(hi - lo) + std::int64_t{1}, glm::i64vec3(0));
    // A probe wider than the stage is cheaper to answer by testing everything.
    if (!useIndex || span.x * span.y * span.z > static_cast<std::int64_t>(bodies.size() * 8)) {
      for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
        if (bodies[slot].live) {
          test(slot);
        }
      }
    } else {
      for (std::uint32_t slot : unbinned) {
        test(slot);
      }
      if (anyBinned) {
        for (int z = lo.z; z <= hi.z; ++z) {
          for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
              for (std::uint32_t slot : grid.At({x, y, z})) {
                test(slot);
              }
            }
          }
        }
      }
    }
    std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) {
      return bodies[a].order < bodies[b].order;
    });
    return out;
  }

  // Every trigger overlap now, each pair once, sorted.
  std::vector<Pair> CurrentTriggerPairs() {
    std::vector<Pair> pairs;
    for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
      const Body& trigger = bodies[slot];
      if (!trigger.live || !trigger.trigger) {
        continue;
      }
      const GameObject* owner = &trigger.collider->gameObject();
      for (std::uint32_t other : Overlapping(trigger.hull, Layers::kAll, slot)) {
        const Body& b = bodies[other];
        if (&b.collider->gameObject() == owner) {
          continue;
        }
        // Two triggers meet once, led by the older one.
        if (b.trigger && b.order < trigger.order) {
          pairs.push_back({b.order, trigger.order, other, slot});
        } else {
          pairs.push_back({trigger.order, b.order, slot, other});
        }
      }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
  }

  // The collider still registered in `slot` with registration order `order`, if it is live.
  Collider* LiveCollider(std::uint32_t slot, std::uint64_t order) const {
    const Body& b = bodies[slot];
    if (b.collider == nullptr || b.order != order || !b.collider->isActiveAndEnabled()) {
      return nullptr;
    }
    return b.collider;
  }
};

ProbeWorld::ProbeWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

ProbeWorld::~ProbeWorld() = default;

void ProbeWorld::SetUseIndex(bool useIndex) {
  impl_->useIndex = useIndex;
}

namespace {

bool MakeProbeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  ProbeRay& ray) {
  const float length = glm::length(direction);
  if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(maxDistance) ||
      maxDistance < 0.0f) {
    return false;
  }
  const glm::vec3 unit = direction / length;
  ray = {origin, unit, 1.0f / unit, maxDistance};
  return true;
}

}  // namespace

std::optional<RayHit> ProbeWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, std::uint32_t layerMask) const {
  ++rayCount_;
  // The query's exact bits: equal bits, equal answer.
  std::array<std::uint32_t, 8> key{};
  const float parts[7] = {origin.x,    origin.y,    origin.z,   direction.x,
                          direction.y, direction.z, maxDistance};
  std::memcpy(key.data(), parts, sizeof(parts));
  key[7] = layerMask;
  // Every bit of every word reaches the slot: the six rays a block asks around itself differ
  // only in a few bits of their directions, and must not keep evicting each other.
  std::uint64_t mix = 0;
  for (std::uint32_t word : key) {
    mix = (mix + word) * 0x9E3779B97F4A7C15ULL;
    mix ^= mix >> 29;
  }
  Impl::RayMemo& memo = impl_->rayMemos[mix % Impl::kRayMemos];
  impl_->Refresh();
  if (memo.version == impl_->version && memo.key == key) {
    return memo.hit;
  }
  std::optional<RayHit> hit;
  ProbeRay ray{};
  if (MakeProbeRay(origin, direction, maxDistance, ray)) {
    Candidate best{kInf, ~0ULL, kNoSlot, -1};
    impl_->Cast(ray, layerMask, nullptr, best);
    if (best.slot != kNoSlot) {
      hit = impl_->ToHit(ray, best);
    }
  }
  memo = Impl::RayMemo{impl_->version, key, hit};
  return hit;
}

std::vector<RayHit> ProbeWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask) const {
  ++rayCount_;
  ProbeRay ray{};
  std::vector<RayHit> hits;
  if (!MakeProbeRay(origin, direction, maxDistance, ray)) {
    return hits;
  }
  impl_->Refresh();
  std::vector<Candidate> all;
  Candidate unused{};
  impl_->Cast(ray, layerMask, &all, unused);
  std::sort(all.begin(), all.end());
  hits.reserve(all.size());
  for (const Candidate& c : all) {
    hits.push_back(impl_->ToHit(ray, c));
  }
  return hits;
}

std::vector<Collider*> ProbeWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                              const glm::quat& orientation,
                                              std::uint32_t layerMask) const {
  std::vector<Collider*> out;
  if (!Finite(center) || !Finite(halfExtents)) {
    return out;
  }
  impl_->Refresh();
  const ConvexPolytope probe = ConvexPolytope::FromOrientedBox(center, halfExtents, orientation);
  for (std::uint32_t slot : impl_->Overlapping(probe, layerMask, kNoSlot)) {
    out.push_back(impl_->bodies[slot].collider);
  }
  return out;
}

void ProbeWorld::DeliverTriggerEvents() {
  Impl& im = *impl_;
  im.Refresh();
  // Nothing changed since the pairs were last worked out: no overlap can have begun.
  if (im.pairsVersion == im.version) {
    return;
  }
  im.pairsVersion = im.version;
  std::vector<Impl::Pair> now = im.CurrentTriggerPairs();
  std::vector<Impl::Pair> fresh;
  std::set_difference(now.begin(), now.end(), im.triggerPairs.begin(), im.triggerPairs.end(),
                      std::back_inserter(fresh));
  im.triggerPairs = std::move(now);
  // Receivers may switch off, move or destroy colliders; each call re-checks both sides.
  for (const Impl::Pair& p : fresh) {
    const auto notify = [&](std::uint32_t toSlot, std::uint64_t toOrder, std::uint32_t fromSlot,
                            std::uint64_t fromOrder) {
      Collider* to = im.LiveCollider(toSlot, toOrder);
      if (to == nullptr) {
        return;
      }
      GameObject& receiver = to->gameObject();
      for (Component* c : receiver.GetComponents<Component>()) {
        // An earlier receiver may have destroyed this one or either collider.
        const auto live = receiver.GetComponents<Component>();
        Collider* from = im.LiveCollider(fromSlot, fromOrder);
        if (from != nullptr && im.LiveCollider(toSlot, toOrder) != nullptr &&
            std::find(live.begin(), live.end(), c) != live.end()) {
          c->OnTriggerEnter(*from);
        }
      }
    };
    notify(p.firstSlot, p.first, p.secondSlot, p.second);
    notify(p.secondSlot, p.second, p.firstSlot, p.first);
  }
}

void ProbeWorld::Add(Collider& collider) {
  Impl& im = *impl_;
  if (im.Find(collider) != nullptr) {
    MarkDirty(collider);
    return;
  }
  std::uint32_t slot = 0;
  if (!im.freeSlots.empty()) {
    slot = im.freeSlots.back();
    im.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(im.bodies.size());
    im.bodies.emplace_back();
    im.rayShapes.emplace_back();
  }
  Impl::Body& b = im.bodies[slot];
  b = Impl::Body{};
  b.collider = &collider;
  b.order = im.nextOrder++;
  collider.probeIndex = slot;
  im.MarkDirty(slot);
}

void ProbeWorld::Remove(Collider& collider) {
  Impl& im = *impl_;
  Impl::Body* b = im.Find(collider);
  if (b == nullptr) {
    return;
  }
  const std::uint32_t slot = collider.probeIndex;
  const std::uint64_t order = b->order;
  im.Unbin(slot);
  ++im.version;
  std::erase_if(im.triggerPairs,
                [order](const Impl::Pair& p) { return p.first == order || p.second == order; });
  im.bodies[slot] = Impl::Body{};
  im.freeSlots.push_back(slot);
  collider.probeIndex = kNoSlot;
}

void ProbeWorld::MarkDirty(Collider& collider) {
  if (impl_->Find(collider) != nullptr) {
    impl_->MarkDirty(collider.probeIndex);
  }
}

void ProbeWorld::OnObjectChanged(GameObject& object) {
  for (Collider* c : object.GetComponents<Collider>()) {
    MarkDirty(*c);
  }
}

}  // namespace jelly
