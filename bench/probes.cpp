// Times the short rays the movement engine casts, through our probe world and through Bullet's
// collision world on the same stage, and checks that both see the same things. Both reach the
// probe world's slack past a ray's end, so a face exactly at the end counts for both.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "BenchOptions.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace {

constexpr int kBlocks = 300;
constexpr int kRays = 100000;
constexpr int kPasses = 5;  // the best of these is timed; a quick run makes one
constexpr float kInf = std::numeric_limits<float>::infinity();
// Bullet wants an end point; this is past every corner of the stage.
constexpr float kUnboundedReach = 1000.0f;

struct Block {
  glm::ivec3 cell;
  bool wedge;
  float yaw;
};

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
};

// Small deterministic generator, so every run builds the same stage and rays.
class Lcg {
 public:
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint64_t state_ = 20261223;
};

// A 14 x 14 floor, a wall along two sides, ramps, and raised blocks stacked up to two high.
std::vector<Block> BuildStage(Lcg& rng) {
  constexpr int kSide = 14;
  std::vector<Block> blocks;
  std::set<std::tuple<int, int, int>> used;
  const auto place = [&](glm::ivec3 c, bool wedge, float yaw) {
    if (used.insert({c.x, c.y, c.z}).second) {
      blocks.push_back({c, wedge, yaw});
    }
  };
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      place({x, 0, z}, false, 0.0f);
    }
  }
  for (int i = 0; i < kSide; ++i) {
    place({i, 1, 0}, false, 0.0f);
    place({0, 1, i}, false, 0.0f);
  }
  for (int i = 0; i < 12; ++i) {
    place({2 + rng.Below(11), 1, 2 + rng.Below(11)}, true, 90.0f * static_cast<float>(i % 4));
  }
  while (static_cast<int>(blocks.size()) < kBlocks) {
    const glm::ivec3 c(2 + rng.Below(11), 1, 2 + rng.Below(11));
    // A second storey only on top of a raised block.
    const bool onTop = used.count({c.x, 1, c.z}) != 0 && rng.Below(3) == 0;
    place(onTop ? c + glm::ivec3(0, 1, 0) : c, false, 0.0f);
  }
  return blocks;
}

// Rays from the empty cells the jelly can stand in, the way the movement engine probes them.
std::vector<Ray> BuildRays(Lcg& rng, const std::vector<Block>& blocks) {
  std::set<std::tuple<int, int, int>> used;
  for (const Block& b : blocks) {
    used.insert({b.cell.x, b.cell.y, b.cell.z});
  }
  const float heights[] = {0.01f, 0.1f, 0.5f, 0.9f};
  const glm::vec3 directions[] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0},
                                  {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const float shortLengths[] = {0.1f, 0.2f, 0.6f, 1.0f};
  const float longLengths[] = {20.0f, 40.0f, kInf};
  std::vector<Ray> rays;
  rays.reserve(kRays);
  while (static_cast<int>(rays.size()) < kRays) {
    const glm::ivec3 cell(1 + rng.Below(13), 1 + rng.Below(2), 1 + rng.Below(13));
    if (used.count({cell.x, cell.y, cell.z}) != 0) {
      continue;
    }
    const float length =
        rng.Below(10) == 0 ? longLengths[rng.Below(3)] : shortLengths[rng.Below(4)];
    rays.push_back({glm::vec3(cell) + glm::vec3(0, heights[rng.Below(4)], 0),
                    directions[rng.Below(6)], length});
  }
  return rays;
}

// Bullet's side of the comparison: one collision object per block over a dynamic AABB tree.
class BulletStage {
 public:
  explicit BulletStage(const std::vector<Block>& blocks)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    // Bullet's convex casts need some margin. A box keeps its outer size under it; the hull
    // grows by it, so the ramp is built inset by the margin to end up at the same faces.
    box_.setMargin(kMargin);
    const btScalar m = kMargin;
    const btScalar slopeInset = m * std::sqrt(btScalar(2));
    const btScalar front = 0.5 - m - slopeInset;  // the inset slope meets the inset bottom here
    const btScalar x = 0.5 - m;
    const btScalar low = -0.5 + m;
    const btVector3 wedge[] = {{-x, low, low},  {x, low, low},    {-x, low, front},
                               {x, low, front}, {-x, front, low}, {x, front, low}};
    for (const btVector3& p : wedge) {
      wedge_.addPoint(p, false);
    }
    wedge_.recalcLocalAabb();
    wedge_.setMargin(kMargin);
    for (const Block& b : blocks) {
      auto object = std::make_unique<btCollisionObject>();
      const glm::quat q = jelly::QuatFromEuler({0, b.yaw, 0});
      const glm::vec3 centre = glm::vec3(b.cell) + q * glm::vec3(0, 0.5f, 0);
      object->setWorldTransform(
          btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(centre.x, centre.y, centre.z)));
      object->setCollisionShape(b.wedge ? static_cast<btCollisionShape*>(&wedge_) : &box_);
      world_.addCollisionObject(object.get());
      objects_.push_back(std::move(object));
    }
    world_.updateAabbs();
  }
  BulletStage(const BulletStage&) = delete;
  BulletStage& operator=(const BulletStage&) = delete;
  ~BulletStage() {
    for (auto& o : objects_) {
      world_.removeCollisionObject(o.get());
    }
  }

  // Distance to the first hit, or infinity.
  float Cast(const Ray& r) {
    const float reach =
        std::isinf(r.length) ? kUnboundedReach : r.length + jelly::ProbeWorld::kReachSlack;
    const glm::vec3 end = r.origin + r.direction * reach;
    const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, result);
    return result.hasHit() ? static_cast<float>(result.m_closestHitFraction) * reach : kInf;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btBoxShape box_{btVector3(0.5, 0.5, 0.5)};
  btConvexHullShape wedge_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  static constexpr btScalar kMargin = 0.001;
};

// Best-of-passes time per ray; `out` receives each ray's hit distance (infinity for none).
template <class Cast>
double NanosecondsPerRay(const std::vector<Ray>& rays, int passes, std::vector<float>& out,
                         Cast&& cast) {
  out.assign(rays.size(), kInf);
  double best = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < passes; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < rays.size(); ++i) {
      out[i] = cast(rays[i]);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / static_cast<double>(rays.size()));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<jelly::BenchOptions> options = jelly::BenchOptions::Parse(
      argc, argv, "probes",
      "Times short rays through the probe world and through Bullet on the same stage of 300 "
      "blocks and checks that both see the same things (at most 1 ray in 1,000 may differ); the "
      "full run also checks that the probe world is the faster.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  const int passes = options->quick ? 1 : kPasses;
  Lcg rng;
  const std::vector<Block> blocks = BuildStage(rng);
  const std::vector<Ray> rays = BuildRays(rng, blocks);

  jelly::World world;
  for (const Block& b : blocks) {
    jelly::GameObject& o = world.CreateObject(b.wedge ? "Ramp" : "Block");
    if (b.wedge) {
      o.AddComponent<jelly::WedgeCollider>();
    } else {
      o.AddComponent<jelly::BoxCollider>();
    }
    o.transform().SetPosition(glm::vec3(b.cell));
    o.transform().SetEulerAngles({0, b.yaw, 0});
  }
  const jelly::ProbeWorld& probes = world.probes();
  BulletStage bullet(blocks);

  std::vector<float> ours;
  std::vector<float> theirs;
  const double oursNs = NanosecondsPerRay(rays, passes, ours, [&](const Ray& r) {
    const auto hit = probes.Raycast(r.origin, r.direction, r.length);
    return hit ? hit->distance : kInf;
  });
  const double bulletNs =
      NanosecondsPerRay(rays, passes, theirs, [&](const Ray& r) { return bullet.Cast(r); });

  int hits = 0;
  int endHits = 0;
  int sameHit = 0;
  int sameDistance = 0;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const bool a = !std::isinf(ours[i]);
    const bool b = !std::isinf(theirs[i]);
    hits += a ? 1 : 0;
    endHits += a && ours[i] >= rays[i].length - 1e-3f ? 1 : 0;
    sameHit += a == b ? 1 : 0;
    sameDistance += (a == b && (!a || std::abs(ours[i] - theirs[i]) < 1e-3f)) ? 1 : 0;
  }
  std::printf(
      "stage: %zu colliders, %zu rays, %d hits (%d at a ray's very end), %llu ray queries\n",
      blocks.size(), rays.size(), hits, endHits,
      static_cast<unsigned long long>(probes.rayCount()));
  std::printf("agreement: %d/%zu hit or miss, %d/%zu distances within 1e-3\n", sameHit, rays.size(),
              sameDistance, rays.size());
  std::printf("ProbeWorld: %.1f ns/ray\n", oursNs);
  std::printf("Bullet: %.1f ns/ray\n", bulletNs);
  std::printf("ratio ours/Bullet: %.3f\n", oursNs / bulletNs);
  // Nearly all: Bullet's convex casts may round an exact graze either way.
  const bool agree = rays.size() - static_cast<std::size_t>(sameHit) <= rays.size() / 1000;
  std::printf("check: at most 1 ray in 1,000 differs: %s\n", agree ? "ok" : "FAILED");
  const bool faster = oursNs < bulletNs;
  std::printf("goal: ProbeWorld faster than Bullet: %s\n",
              options->quick ? "not judged in a quick run" : (faster ? "ok" : "FAILED"));
  return agree && (options->quick || faster) ? 0 : 1;
}
