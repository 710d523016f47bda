#include "effects/EffectTemplates.h"

#include <array>
#include <memory>
#include <vector>

#include "core/UtilsVorbel.h"
#include "effects/BlobShadow.h"
#include "effects/FragmentBody.h"
#include "effects/JellySurface.h"
#include "effects/MubbleSplash.h"
#include "effects/ParticleController.h"
#include "effects/PlayerCoopScaffolging.h"
#include "effects/Spring_Jnts.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "looks/BlockLooks.h"

namespace jelly {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kMubble{0.62f, 0.36f, 0.86f, 1.0f};
constexpr glm::vec4 kMubbleCoop{0.96f, 0.56f, 0.22f, 1.0f};
// The contact shadow darkens the floor under the jelly: drawn see-through, over the solid stage.
constexpr glm::vec4 kShade{1.0f, 1.0f, 1.0f, 0.3f};
constexpr glm::vec4 kIce{0.62f, 0.88f, 1.0f, 0.7f};

// Runs the builder registered before, then this one.
void Extend(Templates& templates, const char* path, const Templates::Builder& more) {
  const Templates::Builder* found = templates.Base(path);
  templates.Register(
      path, [base = found != nullptr ? *found : Templates::Builder{}, more](GameObject& root) {
        if (base) {
          base(root);
        }
        more(root);
      });
}

GameObject& Child(GameObject& parent, const char* name, const glm::vec3& local,
                  const glm::vec3& scale = glm::vec3(1.0f)) {
  GameObject& child = parent.world().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(local);
  child.transform().SetLocalScale(scale);
  return child;
}

// A fragment's mesh around its object's position, one unit tall: the fragment's body takes its
// position as its middle and half its scale as its reach.
MeshPtr Centred(Templates& templates, Mesh mesh, float height) {
  for (glm::vec3& p : mesh.positions) {
    p = (p - glm::vec3(0.0f, 0.5f * height, 0.0f)) / height;
  }
  return templates.Keep(std::move(mesh));
}

// Fragments fill the dead piece's cell loosely, so they fly apart from its middle.
void Splash(GameObject& root, const MeshPtr& chunk, const glm::vec4& colour, float size,
            float mass) {
  root.AddComponent<MubbleSplash>();
  constexpr std::array<glm::vec3, 10> kSpots{{{-0.25f, 0.2f, -0.25f},
                                              {0.25f, 0.2f, -0.25f},
                                              {-0.25f, 0.2f, 0.25f},
                                              {0.25f, 0.2f, 0.25f},
                                              {0.0f, 0.5f, 0.0f},
                                              {-0.2f, 0.75f, 0.1f},
                                              {0.2f, 0.75f, -0.1f},
                                              {0.1f, 0.45f, 0.3f},
                                              {-0.3f, 0.5f, -0.05f},
                                              {0.3f, 0.5f, 0.05f}}};
  for (const glm::vec3& spot : kSpots) {
    GameObject& piece = Child(root, "Fragment", spot, glm::vec3(size));
    piece.AddComponent<MeshRenderer>(chunk, colour);
    piece.AddComponent<FragmentBody>(mass);
  }
}

ParticleSettings Sparkles(const glm::vec4& colour) {
  ParticleSettings s;
  s.startSize = 0.18f;
  s.endSize = 0.06f;
  s.startColor = colour;
  s.endColor = glm::vec4(glm::vec3(colour), 0.0f);
  return s;
}

// The mubble's jelly body on its container: joints around the piece, the smooth surface on it,
// and the co-op marker, shield and sparkles.
void JellyBody(GameObject& root) {
  Transform* body = root.transform().Find("MubbleBody");
  Transform* piece = root.transform().Find(tags::Player);
  if (body == nullptr || piece == nullptr) {
    return;
  }
  glm::vec4 colour = kMubble;
  if (auto* box = piece->gameObject().GetComponent<MeshRenderer>()) {
    colour = box->color();
    box->SetEnabled(false);
  }
  std::vector<Spring_Jnts*> joints;
  for (const glm::vec3& offset : JellySurface::JointOffsets()) {
    GameObject& joint = root.world().CreateObject("Joint", body);
    joint.transform().SetPosition(piece->position() + offset);
    joints.push_back(&joint.AddComponent<Spring_Jnts>(piece));
  }
  GameObject& player = piece->gameObject();
  Child(player, "MubbleSurface", glm::vec3(0.0f)).AddComponent<JellySurface>(joints, colour);

  GameObject& selected = Child(player, "Selected", {0.0f, 1.3f, 0.0f}, glm::vec3(0.22f));
  selected.transform().SetLocalEulerAngles({45.0f, 0.0f, 45.0f});
  selected.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::Cube()),
                                      glm::vec4(1.0f, 0.95f, 0.55f, 1.0f));
  GameObject& shield = Child(player, "Shield", {0.0f, -0.08f, 0.0f}, glm::vec3(1.3f));
  shield.AddComponent<MeshRenderer>(
      std::make_shared<const Mesh>(JellySurface::BlobMesh(glm::vec4(1.0f))),
      glm::vec4(0.75f, 0.9f, 1.0f, 0.28f));
  ParticleSettings glow = Sparkles(glm::mix(colour, glm::vec4(1.0f), 0.5f));
  // Around the body, not inside it where the jelly would hide them.
  glow.rate = 6.0f;
  glow.speed = 0.4f;
  glow.radius = 0.55f;
  glow.startSize = 0.12f;
  auto& particles = Child(player, "MubbleParticles", {0.0f, 0.4f, 0.0f})
                        .AddComponent<ParticleSystem>(false, glow);
  player.AddComponent<PlayerCoopScaffolging>(&selected, &shield, &particles);
  GameObject& shadow = Child(player, "BlobShadow", glm::vec3(0.0f));
  shadow.AddComponent<BlobShadow>(
      piece, &shadow.AddComponent<MeshRenderer>(
                 std::make_shared<const Mesh>(BlockLooks::BlobShadow()), kShade));
  selected.SetActive(false);
  shield.SetActive(false);
}

}  // namespace

void RegisterEffectTemplates(Templates& templates) {
  // Jelly drops and ice shards.
  const MeshPtr drop =
      Centred(templates, JellySurface::BlobMesh(glm::vec4(1.0f)), JellySurface::kHeight);
  const MeshPtr shard = Centred(templates, Mesh::Cube(), 1.0f);
  struct SplashLook {
    const char* path;
    MeshPtr chunk;
    glm::vec4 colour;
    float size;
    float mass;
  };
  // Ice is heavier: its kill force is much the largest.
  for (const SplashLook& look :
       {SplashLook{"Prefabs/Effects/MubbleSplash", drop, kMubble, 0.26f, 1.0f},
        SplashLook{"Prefabs/Effects/MubbleSplashCoop", drop, kMubbleCoop, 0.26f, 1.0f},
        SplashLook{"Prefabs/Effects/IceCube_Fracture", shard, kIce, 0.3f, 4.0f}}) {
    templates.Register(look.path, [look](GameObject& root) {
      Splash(root, look.chunk, look.colour, look.size, look.mass);
    });
  }
  for (const char* player : {"Prefabs/Editor/PlayerContainer", "Prefabs/Editor/PlayerCoop"}) {
    Extend(templates, player, JellyBody);
  }
  // A golden shower that rises while the goal waits.
  for (const char* goal : {"Prefabs/Editor/GoalCube", "Prefabs/Editor/GoalCubeCoop"}) {
    Extend(templates, goal, [](GameObject& root) {
      if (Transform* t = root.transform().Find("GoalParticles")) {
        if (auto* emitter = t->gameObject().GetComponent<ParticleSystem>()) {
          ParticleSettings s = Sparkles({1.0f, 0.97f, 0.7f, 1.0f});
          s.rate = 16.0f;
          s.radius = 0.45f;
          s.speed = 0.7f;
          s.spread = 0.15f;
          s.startSize = 0.22f;
          emitter->SetSettings(s);
          t->SetLocalPosition({0.0f, 0.2f, 0.0f});
        }
      }
    });
  }
  // One burst of gem sparkles in front of the stage; the effect goes once they have faded.
  templates.Register("Prefabs/Effects/GemCollect", [](GameObject& root) {
    ParticleSettings s = Sparkles({0.55f, 1.0f, 0.75f, 1.0f});
    s.looping = false;
    s.burst = 28;
    s.speed = 2.2f;
    s.spread = 1.0f;
    s.radius = 0.1f;
    s.gravity = 2.0f;
    s.startSize = 0.18f;
    Child(root, "Sparkles", glm::vec3(0.0f)).AddComponent<ParticleSystem>(false, s);
    root.AddComponent<ParticleController>();
  });
}

}  // namespace jelly
