#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/PlayableLevel.h"
#include "solver/LevelSolver.h"
#include "solver/SolutionProof.h"
#include "solver/SolveCommand.h"
#include "solver/SolverRun.h"
#include "solver/SolverSamples.h"

namespace jelly {
namespace {

SolverResult Solve(const std::string& name, int threads = 4, int maxDepth = 12) {
  SolverOptions options;
  options.threads = threads;
  options.maxDepth = maxDepth;
  return LevelSolver(test::SolverSamples::Text(name), options).Solve();
}

bool Wins(const std::string& name, const std::vector<std::string>& solution) {
  return SolutionProof::Proves(
      SolutionProof::Play(test::SolverSamples::Text(name), std::nullopt, solution));
}

bool HasAction(const SolverResult& result, std::string_view prefix) {
  for (const std::string& action : result.solutions.front()) {
    if (action.starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

struct Optimum {
  const char* level;
  int moves;
  int maxDepth = 12;  // actions, arrow taps included
};

// A test name from the level's name.
std::string LevelName(const testing::TestParamInfo<Optimum>& info) {
  std::string name = info.param.level;
  std::erase(name, '-');
  return name;
}

class KnownOptimum : public testing::TestWithParam<Optimum> {};

TEST_P(KnownOptimum, FewestMovesFoundAndProvedByReplay) {
  const SolverResult result = Solve(GetParam().level, 4, GetParam().maxDepth);
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, GetParam().moves);
  const nlohmann::ordered_json report = SolutionProof::Play(
      test::SolverSamples::Text(GetParam().level), std::nullopt, result.solutions.front());
  EXPECT_TRUE(SolutionProof::Proves(report)) << report.dump(2);
  EXPECT_EQ(report["info"]["movementsCount"], GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, KnownOptimum,
    testing::Values(Optimum{"straight", 1}, Optimum{"corner", 2}, Optimum{"maze", 3},
                    Optimum{"maze-six", 6}, Optimum{"maze-hard", 8}, Optimum{"stone-door", 4},
                    Optimum{"ice", 5}, Optimum{"ice-hard", 9}, Optimum{"elevator", 2},
                    Optimum{"arrow", 1}, Optimum{"laser", 1}, Optimum{"desert-door", 3},
                    Optimum{"sand", 1}, Optimum{"stalactite", 1}, Optimum{"coop", 2},
                    Optimum{"teleport-hard", 3}, Optimum{"arrow-ice", 12, 24},
                    Optimum{"elevator-ice", 12, 24}, Optimum{"long", 24, 40}),
    LevelName);

TEST(LevelSolver, UnreachableGoalIsUnsolvableWithEveryStageSearched) {
  const SolverResult result = Solve("unsolvable", 2, 30);
  EXPECT_FALSE(result.solved);
  EXPECT_FALSE(result.depthLimitHit);
  EXPECT_FALSE(result.stateLimitHit);
  EXPECT_GT(result.states, 1u);
}

TEST(LevelSolver, DepthLimitIsReportedAsTheReasonForNoWin) {
  const SolverResult result = Solve("corner", 2, 1);
  EXPECT_FALSE(result.solved);
  EXPECT_TRUE(result.depthLimitHit);
}

TEST(LevelSolver, TeleportLinkOnlyInATurnedViewNeedsTheTurn) {
  // The straight slide onto the low teleport does not jump from the start view.
  EXPECT_FALSE(Wins("teleport-turn", {"swipe L"}));
  const SolverResult result = Solve("teleport-turn");
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, 1);
  EXPECT_TRUE(HasAction(result, "rotate"));
  EXPECT_TRUE(Wins("teleport-turn", result.solutions.front()));
}

TEST(LevelSolver, SpikeCycleMakesTheSolutionSpendTime) {
  // The snake's five slides reach the spikes while they are out.
  const std::vector<std::string> direct{"swipe R", "swipe F", "swipe L", "swipe F", "swipe R"};
  EXPECT_FALSE(Wins("spikes-wait", direct));
  // Seven actions leave room for the wait the five moves need, and no more: the spike cycle's
  // phase multiplies the stages with every action allowed.
  const SolverResult result = Solve("spikes-wait", 8, 7);
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, 5);
  // Time is spent by uncounted actions: a wait, or a swipe into a wall.
  EXPECT_GT(result.solutions.front().size(), 5u);
  EXPECT_TRUE(Wins("spikes-wait", result.solutions.front()));
}

TEST(LevelSolver, ACountingTimerAddsNoStageOfItsOwn) {
  // Two timer buttons open the door to the goal only when the second is pressed within the
  // first one's countdown. Waiting only runs the countdown down, so no wait is offered, and the
  // countdown in half seconds keeps the slides of many lengths from making a new stage
  // each: counted to the frame and waited on, this stage took some 4,900 stages.
  const SolverResult result = Solve("timer-door", 1, 12);
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, 5);
  EXPECT_LT(result.states, 300u);
  EXPECT_TRUE(Wins("timer-door", result.solutions.front()));

  SolverRun run;
  std::string error;
  ASSERT_TRUE(run.Load(test::SolverSamples::Text("timer-door"), error)) << error;
  run.Apply("swipe F");  // onto the first button
  run.Apply("swipe B");  // back off it: its countdown runs
  const std::vector<std::string> actions = run.Actions();
  EXPECT_EQ(std::count(actions.begin(), actions.end(), std::string(SolverRun::kWaitAction)), 0);
}

TEST(LevelSolver, TheSpikesBesideTheGoalSpareTheJellyThatEnteredIt) {
  // The last slide crosses the desert spikes into the goal as they rise: the level is won, and
  // stays won.
  const std::vector<std::string> path{"swipe R", "swipe F", "swipe L"};
  const nlohmann::ordered_json report =
      SolutionProof::Play(test::SolverSamples::Text("spikes-goal"), std::nullopt, path);
  EXPECT_TRUE(SolutionProof::Proves(report)) << report.dump();
  EXPECT_EQ(report["info"]["timesReset"], 0);
  const SolverResult result = Solve("spikes-goal", 1, 8);
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, 3);
  EXPECT_TRUE(Wins("spikes-goal", result.solutions.front()));
}

TEST(LevelSolver, AStageWhereOnlyADeathLeadsOnIsADeadEnd) {
  // Over the sand and against the wall, the jelly is stranded: the bridge has fallen and the
  // only slide left runs into the spikes, which start the level over.
  SolverOptions options;
  options.exploreAll = true;
  const SolverResult result = LevelSolver(test::SolverSamples::Text("strand"), options).Solve();
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.moves, 1);
  EXPECT_EQ(result.states, 2u);
  EXPECT_EQ(result.deadEnds, 1u);
}

// The answers never depend on how many threads searched or how they ran: the same optimum, the
// same solutions in the same order, the same stages met and the same verdict when none wins. A
// timer level, an unsolvable one (searched whole) and one whose work moves between threads.
class SameAnswerOnAnyThreadCount : public testing::TestWithParam<Optimum> {};

TEST_P(SameAnswerOnAnyThreadCount, AsOnOneThread) {
  const SolverResult alone = Solve(GetParam().level, 1, GetParam().maxDepth);
  for (int threads : {2, 4, 3, 2}) {
    const SolverResult shared = Solve(GetParam().level, threads, GetParam().maxDepth);
    EXPECT_EQ(shared.solved, alone.solved) << threads << " threads";
    EXPECT_EQ(shared.moves, alone.moves) << threads << " threads";
    EXPECT_EQ(shared.solutions, alone.solutions) << threads << " threads";
    EXPECT_EQ(shared.states, alone.states) << threads << " threads";
    EXPECT_EQ(shared.Exhausted(), alone.Exhausted()) << threads << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SameAnswerOnAnyThreadCount,
                         testing::Values(Optimum{"maze-six", 0}, Optimum{"unsolvable", 0},
                                         Optimum{"timer-door", 0}, Optimum{"teleport-hard", 0},
                                         Optimum{"spikes-wait", 0, 8}),
                         LevelName);

// A world that runs out of memory ends the search cleanly, which says what limit stopped it,
// on whichever thread the world played: a level larger than its world may hold, and a world that
// fills up at the win (the acceptance below takes a block larger than a world, inside it).
struct OutOfMemory {
  const char* name;
  int threads;
  bool fillsAtTheWin;
  const char* says;
};

class WorldMemory : public testing::TestWithParam<OutOfMemory> {};

TEST_P(WorldMemory, EndsTheSearchSayingWhichLimit) {
  constexpr std::size_t kWorld = std::size_t{2} << 20;
  SolverOptions options;
  options.threads = GetParam().threads;
  options.worldMemory = GetParam().fillsAtTheWin ? kWorld : kWorld / 2;
  if (GetParam().fillsAtTheWin) {
    options.accept = [](const LevelInfo&, const SnowMeshCreator*) {
      const auto block = std::make_unique<char[]>(2 * kWorld);
      // Kept, so the compiler cannot leave the allocation out.
      asm volatile("" : : "g"(block.get()) : "memory");
      return true;
    };
  }
  const SolverResult result = LevelSolver(test::SolverSamples::Text("maze"), options).Solve();
  EXPECT_FALSE(result.solved);
  EXPECT_TRUE(result.error.starts_with(GetParam().says)) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMemory,
    testing::Values(
        OutOfMemory{"LevelLargerThanAWorld", 1, false,
                    "the level needs more than the 1 MiB a search world may hold by the search's "
                    "options"},
        OutOfMemory{"FilledAtTheWin", 1, true,
                    "the search filled the 2 MiB a search world may hold by the search's options "
                    "after "},
        OutOfMemory{"FilledOnAnyThread", 4, true,
                    "the search filled the 2 MiB a search world may hold by the search's options "
                    "after "}),
    [](const auto& info) { return std::string(info.param.name); });

// The search reaches every stage by replaying its path on a fresh level: two replays of one
// path must give the same stage and the same future.
TEST(SolverRun, ReplayedPathGivesTheSameStageAndFuture) {
  const std::vector<std::string> path{"swipe R", "rotate left", "swipe F"};
  const std::vector<std::string> future{"swipe L", "swipe B", "rotate right", "swipe R"};
  std::vector<std::string> keys[2];
  for (auto& trace : keys) {
    SolverRun run;
    std::string error;
    ASSERT_TRUE(run.Load(test::SolverSamples::Text("maze-six"), error)) << error;
    for (const std::string& action : path) {
      run.Apply(action);
    }
    for (const std::string& action : future) {
      trace.push_back(run.Key());
      run.Apply(action);
    }
    trace.push_back(run.Key());
  }
  EXPECT_EQ(keys[0], keys[1]);
}

// The search goes on from a world kept standing at a stage, after reading its key, its
// choices and its win there: that must end where a fresh replay of the whole path ends.
TEST(SolverRun, WorldGoingOnAfterReadingMatchesAFreshReplay) {
  const std::vector<std::string> path{"swipe R", "wait 0.5", "swipe F", "rotate left", "swipe L"};
  for (const char* level : {"maze-six", "spikes-wait", "elevator"}) {
    SolverRun read;
    SolverRun fresh;
    std::string error;
    ASSERT_TRUE(read.Load(test::SolverSamples::Text(level), error)) << error;
    ASSERT_TRUE(fresh.Load(test::SolverSamples::Text(level), error)) << error;
    for (const std::string& action : path) {
      read.Key();
      read.Actions();
      read.Won();
      read.Apply(action);
      fresh.Apply(action);
    }
    EXPECT_EQ(read.Key(), fresh.Key()) << level;
    EXPECT_EQ(read.Actions(), fresh.Actions()) << level;
    EXPECT_EQ(read.Moves(), fresh.Moves()) << level;
  }
}

// The view matters only where teleports connect by it: elsewhere a turn is neither offered nor
// part of the key, which keeps the stages of plain levels from multiplying by eight.
TEST(SolverRun, ViewInTheKeyOnlyWhereTeleportsDependOnIt) {
  struct Case {
    const char* level;
    bool turns;
  };
  for (const auto& [level, turns] : {Case{"corner", false}, Case{"teleport-turn", true}}) {
    SolverRun run;
    std::string error;
    ASSERT_TRUE(run.Load(test::SolverSamples::Text(level), error)) << error;
    const std::vector<std::string> actions = run.Actions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "rotate left"), turns ? 1 : 0) << level;
    const std::string start = run.Key();
    run.Apply("rotate left");
    EXPECT_EQ(run.Key() != start, turns) << level;
    run.Apply("rotate right");
    EXPECT_EQ(run.Key(), start) << level;
  }
}

// Where the spikes make time matter, the key holds the swipe gap left, but by the steps the
// spike cycle is counted in: a slide that ends a few frames later is the same stage, while a
// wait of a whole step is not.
TEST(SolverRun, SwipeGapLeftCountedInCycleSteps) {
  struct Case {
    const char* after;
    bool same;
  };
  std::string error;
  SolverRun fresh;
  ASSERT_TRUE(fresh.Load(test::SolverSamples::Text("spikes-step"), error)) << error;
  fresh.Apply("swipe R");
  const std::string slid = fresh.Key();
  for (const auto& [after, same] : {Case{"wait 0.05", true}, Case{"wait 0.6", false}}) {
    SolverRun run;
    ASSERT_TRUE(run.Load(test::SolverSamples::Text("spikes-step"), error)) << error;
    run.Apply("swipe R");
    run.Apply(after);
    EXPECT_EQ(run.Key() == slid, same) << after;
  }
}

TEST(SolverRun, TapsOfferedOnTappableBlocksOnly) {
  SolverRun plain;
  SolverRun elevator;
  std::string error;
  ASSERT_TRUE(plain.Load(test::SolverSamples::Text("corner"), error));
  ASSERT_TRUE(elevator.Load(test::SolverSamples::Text("elevator"), error));
  const auto taps = [](SolverRun& run) {
    int count = 0;
    for (const std::string& action : run.Actions()) {
      count += action.starts_with("tap") ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(taps(plain), 0);
  EXPECT_EQ(taps(elevator), 1);
  elevator.Apply("swipe R");  // onto the elevator: its rider can be tapped too
  EXPECT_EQ(taps(elevator), 2);
}

struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* output;  // a piece of stdout (or stderr for exit 2)
};

class SolveCommandLine : public testing::TestWithParam<Invocation> {};

TEST_P(SolveCommandLine, ExitCodeAndOutput) {
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) {
    args.push_back(arg.starts_with("@") ? test::SolverSamples::Path(arg.substr(1)) : arg);
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(SolveCommand::Main(args, out, err), GetParam().code) << out.str() << err.str();
  const std::string& text = GetParam().code == 2 ? err.str() : out.str();
  EXPECT_NE(text.find(GetParam().output), std::string::npos) << text;
}

const std::string kEmptyLevel = std::string(JELLY_DATA_DIR) + "/levels/tests/empty.txt";

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveCommandLine,
    testing::Values(
        Invocation{"Json", {"@straight", "--json"}, 0, "\"proved\": true"},
        Invocation{"Threads", {"@corner", "--threads", "2"}, 0, "solved in 2 moves"},
        Invocation{"OneMove", {"@straight"}, 0, "solved in 1 move ("},
        Invocation{"Help", {"--help"}, 0, "--max-states N"},
        Invocation{"HelpWithALevel",
                   {"@straight", "--help"},
                   0,
                   "Threads that expand the search (default "},
        Invocation{"Version", {"--version"}, 0, "jellyslide-solve "},
        Invocation{"Unsolvable", {"@unsolvable"}, 1, "no win from any stage"},
        Invocation{"DepthLimit", {"@corner", "--max-depth", "1"}, 1, "no win within 1 action\n"},
        Invocation{"NoLevel", {}, 2, "no level given"},
        Invocation{"NoThreads", {"@straight", "--threads", "0"}, 2, "--threads needs"},
        Invocation{"MissingValue", {"@straight", "--max-depth"}, 2, "needs a value"},
        Invocation{"UnknownOption", {"@straight", "--frobnicate", "1"}, 2, "unknown option"},
        Invocation{"MissingLevel", {"/no/such/level.lvl"}, 2, "is not a file"},
        Invocation{"NoPlayer", {"@no-player"}, 2, "no player on it"},
        Invocation{"EmptyLevel", {kEmptyLevel}, 2, "the level text is empty"},
        Invocation{
            "MissingChallenges", {"@straight", "--challenges", "/no/such.json"}, 2, "challenges"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolveCommand, ChallengesJudgedOnTheOptimalSolution) {
  const std::string json = std::string(JELLY_DATA_DIR) + "/levels/tests/win.json";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(SolveCommand::Main(
                {test::SolverSamples::Path("straight"), "--challenges", json, "--json"}, out, err),
            0)
      << err.str();
  const auto result = nlohmann::ordered_json::parse(out.str());
  ASSERT_EQ(result["challenges"].size(), 2u);
  EXPECT_EQ(result["challenges"][0]["type"], "MOVEMENTS");
  EXPECT_EQ(result["challenges"][0]["met"], true);
  EXPECT_EQ(result["challenges"][0]["exact"], true);
  EXPECT_EQ(result["challenges"][1]["type"], "GEM");
  EXPECT_EQ(result["challenges"][1]["met"], false);
  EXPECT_EQ(result["script"], "swipe R\n");
}

// A counter challenge is judged twice: the best count along the solutions with the fewest
// moves, and whether any solution (a longer one too) keeps within the limit.
TEST(SolveCommand, CounterChallengesJudgedOverEverySolution) {
  const std::string json = std::string(JELLY_DATA_DIR) + "/levels/solver/elevator-ice.json";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(SolveCommand::Main({test::SolverSamples::Path("elevator-ice"), "--challenges", json,
                                "--max-depth", "24", "--json"},
                               out, err),
            0)
      << err.str();
  const auto result = nlohmann::ordered_json::parse(out.str());
  ASSERT_EQ(result["challenges"].size(), 2u);
  const auto& elevators = result["challenges"][0];
  EXPECT_EQ(elevators["type"], "ELEVATORS");
  // Every 12-move solution taps the elevators three times; a longer one manages with two.
  EXPECT_EQ(elevators["bestAlongOptimal"], 3);
  EXPECT_EQ(elevators["met"], true);
  EXPECT_EQ(elevators["exact"], true);
  const auto& ice = result["challenges"][1];
  EXPECT_EQ(ice["type"], "ICEMOVEMENTS");
  EXPECT_EQ(ice["bestAlongOptimal"], 4);
  EXPECT_EQ(ice["met"], false);
  EXPECT_EQ(ice["exact"], true);
}

// A challenge's search that a limit stops leaves its challenge unjudged: the command says why
// and exits 2, though the level itself was solved. On a field of snow the way to the goal is one
// swipe, but the search for every patch cleared plays on, and the snow its world carves needs
// more memory than the level's own search: the world is given just what that one takes.
TEST(SolveCommand, AChallengesSearchStoppedByALimitEndsTheCommand) {
  const std::string tests = std::string(JELLY_DATA_DIR) + "/levels/tests/";
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(tests + "snow-field.lvl", error);
  ASSERT_TRUE(text.has_value()) << error;
  SolveCommand::Options options;
  options.level = tests + "snow-field.lvl";
  options.challenges = tests + "snow-field.json";
  options.solver.threads = 1;
  constexpr std::size_t kStep = std::size_t{16} << 10;
  for (options.solver.worldMemory = std::size_t{1} << 20;
       !LevelSolver(*text, options.solver).Solve().solved; options.solver.worldMemory += kStep) {
    ASSERT_LT(options.solver.worldMemory, std::size_t{8} << 20) << "the level never fits";
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(SolveCommand::Run(options, out, err), 2) << out.str();
  EXPECT_TRUE(
      err.str().starts_with("jellyslide-solve: a challenge's search: the search filled the "))
      << err.str();
  EXPECT_NE(err.str().find(" a search world may hold by the search's options after "),
            std::string::npos)
      << err.str();
}

// Challenges on what the stage holds at the win (the gem, the snow) are searched for with only
// the wins that meet them: the answer is exact, a "not met" included.
TEST(SolveCommand, StageChallengesSearchedForExactly) {
  struct Case {
    const char* level;
    const char* challenges;
    bool firstMet;
    bool secondMet;
  };
  for (const auto& [level, challenges, firstMet, secondMet] :
       {Case{"snow", "snow", true, false}, Case{"straight", "win", true, false}}) {
    std::ostringstream out;
    std::ostringstream err;
    const std::string json = std::string(JELLY_DATA_DIR) + "/levels/tests/" + challenges + ".json";
    ASSERT_EQ(SolveCommand::Main({test::SolverSamples::Path(level), "--challenges", json, "--json"},
                                 out, err),
              0)
        << err.str();
    const auto result = nlohmann::ordered_json::parse(out.str());
    ASSERT_EQ(result["challenges"].size(), 2u) << level;
    EXPECT_EQ(result["challenges"][0]["met"], firstMet) << level;
    EXPECT_EQ(result["challenges"][1]["met"], secondMet) << level;
    for (const auto& challenge : result["challenges"]) {
      EXPECT_TRUE(challenge["exact"].get<bool>()) << level << " " << challenge["type"];
    }
  }
}

}  // namespace
}  // namespace jelly
