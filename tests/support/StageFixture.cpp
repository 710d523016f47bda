/*
 * Builds a playable stage from character maps and runs it until its pieces stop. Build hands each
 * character to Place, which creates the objects and records players and ice cubes in the order
 * they are met. Move pushes one piece and leaves the waiting to Settle, which compares positions
 * from frame to frame. The fake controller counts what pieces report, but is connected only after
 * UseLevelController.
 */
#include "support/StageFixture.h"

#include <sstream>

#include "core/PlayCoreTemplates.h"
#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/Collider.h"

namespace jelly::test {

void FakeLevelController::AddToLevelInfo(std::string_view type, bool substract) {
  auto it = counts_.find(type);
  if (it == counts_.end()) {
    // The key string is built only on the first report of a type; later lookups use the view
    // directly. A count may go below zero: a first report with substract set leaves -1.
    it = counts_.emplace(std::string(type), 0).first;
  }
  it->second += substract ? -1 : 1;
}

void FakeLevelController::RepeatLevel() {
  ++repeats;
  // The restart is a message to the objects on the reset layer. The counts are kept, so a test
  // sees totals across restarts.
  world_.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
}

int FakeLevelController::Count(std::string_view key) const {
  const auto it = counts_.find(key);
  return it == counts_.end() ? 0 : it->second;
}

Stage::Stage() {
  world.log().SetEcho(false);
  world.log().StartCapture();
  // Place instantiates prefabs by path, so the templates have to be registered before any Build.
  RegisterPlayCoreTemplates(world.templates());
  world.context().Get<PlayServices>().sfxPlayer = &sfx;
  world.CreateObject("LevelObjects");
  iceContainer_ = &world.CreateObject("IceContainer").transform();
}

void Stage::UseLevelController() {
  world.context().Get<PlayServices>().levelController = &controller;
}

void Stage::Place(char c, const glm::vec3& cell) {
  // Rise directions of the ramp characters; a ramp rises towards its local back.
  struct RampChar {
    char c;
    float yaw;
  };
  // Yaw turns local back, (0, 0, -1), towards the rise: 270 degrees gives +x for '>', 90 gives -x,
  // 180 gives +z and 0 leaves -z.
  static constexpr RampChar kRamps[] = {{'>', 270.0f}, {'<', 90.0f}, {'A', 180.0f}, {'V', 0.0f}};
  for (const RampChar& r : kRamps) {
    if (r.c == c) {
      world.Instantiate("Prefabs/Editor/Ramp_Forest", cell, QuatFromEuler({0.0f, r.yaw, 0.0f}));
      return;
    }
  }
  switch (c) {
    case '#':
      world.Instantiate("Prefabs/Editor/Ground_Forest", cell);
      break;
    case 'M':
      AddBlock("MobileCube", cell);
      break;
    case 'P':
    case 'Q': {
      GameObject* container = world.Instantiate(
          c == 'P' ? "Prefabs/Editor/PlayerContainer" : "Prefabs/Editor/PlayerCoop", cell);
      // The movement component sits on the container's "Player" child, not on the container that
      // is placed at the cell.
      players.push_back(container->transform()
                            .Find("Player")
                            ->gameObject()
                            .GetComponent<PlayerMovementManager>());
      break;
    }
    // Spikes come first, then control falls into the ice case, so both share the cell and the cube
    // is recorded in iceCubes like any other.
    case 'X':
      world.Instantiate("Prefabs/Editor/SpikesEditor", cell);
      [[fallthrough]];
    case 'I':
      iceCubes.push_back(
          world.Instantiate("Prefabs/Editor/IceCube", cell, glm::quat(1, 0, 0, 0), iceContainer_)
              ->GetComponent<IceCubeMovementManager>());
      break;
    case 'S':
      world.Instantiate("Prefabs/Editor/SpikesEditor", cell);
      break;
    case 'G':
      world.Instantiate("Prefabs/Editor/GoalCube", cell);
      break;
    case 'H':
      world.Instantiate("Prefabs/Editor/GoalCubeCoop", cell);
      break;
    case '.':
    case ' ':
      break;
    default:
      ADD_FAILURE() << "unknown stage character '" << c << "'";
  }
}

GameObject& Stage::AddBlock(std::string_view tag, const glm::vec3& cell) {
  GameObject& block = world.CreateObject(std::string(tag));
  block.SetTag(std::string(tag));
  block.transform().SetPosition(cell);
  block.AddComponent<BoxCollider>();
  return block;
}

// The row separator takes no cell, while blanks still advance x. With {"##|##", "..|.P"} the
// player is in layer 1, row 1, column 1, and so stands at (1, 1, 1) plus offset. A second call
// starts again at y = 0 and adds to the pieces already there.
void Stage::Build(std::initializer_list<std::string_view> layers) {
  int y = 0;
  for (std::string_view layer : layers) {
    int z = 0;
    int x = 0;
    for (char c : layer) {
      if (c == '|') {
        ++z;
        x = 0;
        continue;
      }
      Place(c, glm::vec3(x, y, z) + offset);
      ++x;
    }
    ++y;
  }
  // Let every piece finish its grow-in so that moves are accepted.
  Step(1);
}

PlayerMovementManager& Stage::Player(int id) {
  for (PlayerMovementManager* p : players) {
    if (p->PlayerID() == id) {
      return *p;
    }
  }
  // An unknown id fails the test without stopping it, and the first player stands in. With no
  // players at all, at(0) throws.
  ADD_FAILURE() << "no player " << id;
  return *players.at(0);
}

IceCubeMovementManager& Stage::Ice(std::size_t index) {
  return *iceCubes.at(index);
}

void Stage::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    world.Step(frameTime);
  }
}

std::vector<glm::vec3> Stage::Positions() const {
  std::vector<glm::vec3> out;
  for (const PlayerMovementManager* p : players) {
    out.push_back(p->transform().position());
  }
  for (const IceCubeMovementManager* i : iceCubes) {
    out.push_back(i->transform().position());
  }
  return out;
}

bool Stage::AtRest(const std::vector<glm::vec3>& before) const {
  for (const PlayerMovementManager* p : players) {
    // A player on its goal keeps its goal node for good.
    if ((p->IsMoving() && !p->IsOnGoal()) || p->IsResetting()) {
      return false;
    }
  }
  for (const IceCubeMovementManager* i : iceCubes) {
    // An ice cube fixed on spikes counts as still even while it reports movement, otherwise a
    // stage with one would never settle.
    if (i->IsMoving() && !i->SpikeFixed()) {
      return false;
    }
  }
  // The comparison is exact, so the slightest drift during the last frame keeps the stage running,
  // even if no piece reports a move.
  return Positions() == before;
}

int Stage::Move(MobileObjectManager& piece, const glm::vec3& dir) {
  piece.AddForce(dir);
  return Settle();
}

// The still frame that proves rest is counted too: if positions change for 10 frames and the 11th
// changes nothing, the result is 11. The result is therefore at least 1 when maxFrames is
// positive. The default limit of 1200 frames is 20 seconds at the default frame time.
int Stage::Settle(int maxFrames) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    const std::vector<glm::vec3> before = Positions();
    Step(1);
    if (AtRest(before)) {
      return frame;
    }
  }
  ADD_FAILURE() << "the stage did not come to rest in " << maxFrames << " frames";
  return maxFrames;
}

std::vector<Node::Types> Stage::TypesOf(const MobileObjectManager& piece) {
  std::vector<Node::Types> out;
  for (const Node& n : piece.Path()) {
    out.push_back(n.Type());
  }
  return out;
}

// Gives one entry per path node, the type as its number and then the position, such as "2@(1,0,3)
// ", for use in failure messages.
std::string Stage::Describe(const MobileObjectManager& piece) {
  std::ostringstream out;
  for (const Node& n : piece.Path()) {
    const glm::vec3& p = n.Position();
    out << static_cast<int>(n.Type()) << "@(" << p.x << "," << p.y << "," << p.z << ") ";
  }
  return out.str();
}

}  // namespace jelly::test
