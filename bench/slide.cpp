// Times whole moves of the play core, headless at 1/60 s per frame: a slide of 10 cells, and a
// push of a stack of three ice cubes. Reports time, frames and ray probes per move, once with
// whole world frames and once with only the pieces stepped (the play core's own share).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchOptions.h"
#include "core/IceCubeMovementManager.h"
#include "core/PlayCoreTemplates.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"

namespace {

using namespace jelly;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMoves = 2000;
constexpr int kQuickMoves = 100;
// Frames given to the player to grow in again after a restart, outside the timing.
constexpr int kGrowIn = 30;

// A floor 12 cells long and 5 wide with a wall three high at the far end; the player starts at x =
// 0.
struct Stage {
  World world;
  PlayerMovementManager* player = nullptr;
  std::vector<IceCubeMovementManager*> ice;

  explicit Stage(int stackHeight) {
    world.log().SetEcho(false);
    RegisterPlayCoreTemplates(world.templates());
    world.CreateObject("LevelObjects");
    for (int x = 0; x < 12; ++x) {
      for (int z = -2; z <= 2; ++z) {
        world.Instantiate("Prefabs/Editor/Ground_Forest", glm::vec3(x, 0, z));
      }
    }
    for (int y = 1; y <= 3; ++y) {
      world.Instantiate("Prefabs/Editor/Ground_Forest", glm::vec3(11, y, 0));
    }
    player = world.Instantiate("Prefabs/Editor/PlayerContainer", glm::vec3(0, 1, 0))
                 ->transform()
                 .Find("Player")
                 ->gameObject()
                 .GetComponent<PlayerMovementManager>();
    for (int y = 1; y <= stackHeight; ++y) {
      ice.push_back(world.Instantiate("Prefabs/Editor/IceCube", glm::vec3(2, y, 0))
                        ->GetComponent<IceCubeMovementManager>());
    }
    world.Step(kFrame);
  }

  // One frame: the whole world, or only the pieces.
  void Frame(bool piecesOnly) {
    if (!piecesOnly) {
      world.Step(kFrame);
      return;
    }
    player->Update(kFrame);
    for (IceCubeMovementManager* cube : ice) {
      cube->Update(kFrame);
    }
  }

  bool Moving() const {
    if (player->IsMoving()) {
      return true;
    }
    for (const IceCubeMovementManager* cube : ice) {
      if (cube->IsMoving()) {
        return true;
      }
    }
    return false;
  }

  void Restart() {
    world.SendMessageToLayer(Layers::kResetObjects, "ResetObject");
    for (int i = 0; i < kGrowIn; ++i) {
      world.Step(kFrame);
    }
  }
};

struct Result {
  double microseconds = 0.0;
  double frames = 0.0;
  double probes = 0.0;
};

Result Measure(Stage& stage, int moves, bool piecesOnly, const std::function<void()>& check) {
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  std::uint64_t frames = 0;
  std::uint64_t probes = 0;
  for (int move = 0; move < moves; ++move) {
    stage.Restart();
    const std::uint64_t raysBefore = stage.world.probes().rayCount();
    const Clock::time_point start = Clock::now();
    stage.player->AddForce(UtilsVorbel::right);
    while (stage.Moving()) {
      stage.Frame(piecesOnly);
      ++frames;
    }
    total += Clock::now() - start;
    probes += stage.world.probes().rayCount() - raysBefore;
    check();
  }
  const double n = moves;
  return {std::chrono::duration<double, std::micro>(total).count() / n,
          static_cast<double>(frames) / n, static_cast<double>(probes) / n};
}

void Report(const char* name, const Result& r) {
  std::printf("%-28s %9.1f us/move %7.1f frames/move %8.1f probes/move\n", name, r.microseconds,
              r.frames, r.probes);
}

bool At(const Transform& t, const glm::vec3& p) {
  return UtilsVorbel::Equal(t.position(), p);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "slide",
      "Times whole moves of the play core, headless at 1/60 s a frame: a slide of 10 cells and a "
      "push of a stack of three ice cubes, each 2,000 times (100 in a quick run), and checks that "
      "every move ends where it should.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  const int moves = options->quick ? kQuickMoves : kMoves;
  int failures = 0;
  for (const bool piecesOnly : {false, true}) {
    std::printf("%s\n", piecesOnly ? "pieces only:" : "whole world frames:");
    {
      Stage stage(0);
      Report("  slide of 10 cells", Measure(stage, moves, piecesOnly, [&] {
               failures += At(stage.player->transform(), {10, 1, 0}) ? 0 : 1;
             }));
    }
    {
      Stage stage(3);
      Report("  push of a 3-cube ice stack", Measure(stage, moves, piecesOnly, [&] {
               failures += At(stage.ice[0]->transform(), {10, 1, 0}) &&
                                   At(stage.ice[2]->transform(), {10, 3, 0})
                               ? 0
                               : 1;
             }));
    }
  }
  if (failures != 0) {
    std::printf("%d moves did not end where they should\n", failures);
    return 1;
  }
  return 0;
}
