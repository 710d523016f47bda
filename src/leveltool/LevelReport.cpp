#include "leveltool/LevelReport.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "challenges/CheckStarsLevel.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"
#include "solver/LevelSolver.h"
#include "solver/SolveCommand.h"

namespace jelly {

namespace {

using Type = LevelLogros::LogrosType;

// The records of a level text, split at '$'.
std::vector<std::string_view> RecordsOf(std::string_view text) {
  std::vector<std::string_view> records;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('$', begin);
    end = end == std::string_view::npos ? text.size() : end;
    records.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return records;
}

std::string Joined(const std::vector<std::string_view>& records) {
  std::string text;
  for (std::string_view record : records) {
    if (!text.empty()) {
      text.push_back('$');
    }
    text.append(record);
  }
  return text;
}

// The level without the records whose template path starts with one of `prefixes`.
std::string Without(std::string_view text, const std::vector<std::string_view>& prefixes) {
  std::vector<std::string_view> kept = RecordsOf(text);
  std::erase_if(kept, [&](std::string_view record) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return record.starts_with(p); });
  });
  return Joined(kept);
}

// The level with every stack of ice cubes cut down to its lowest cube: the cubes that stand on
// another one are taken away.
std::string WithoutStackedIce(std::string_view text) {
  constexpr std::string_view kIce = "Prefabs/Editor/IceCube%TRANSLATE,";
  std::vector<std::string_view> records = RecordsOf(text);
  const auto cellOf = [&](std::string_view record) {
    std::istringstream in(std::string(record.substr(kIce.size())));
    glm::vec3 p(0.0f);
    char comma = 0;
    in >> p.x >> comma >> p.y >> comma >> p.z;
    return glm::round(p);
  };
  std::vector<glm::vec3> cubes;
  for (std::string_view record : records) {
    if (record.starts_with(kIce)) {
      cubes.push_back(cellOf(record));
    }
  }
  std::erase_if(records, [&](std::string_view record) {
    if (!record.starts_with(kIce)) {
      return false;
    }
    const glm::vec3 below = cellOf(record) - glm::vec3(0.0f, 1.0f, 0.0f);
    return std::find(cubes.begin(), cubes.end(), below) != cubes.end();
  });
  return Joined(records);
}

// The level with each teleport turned into a block of the stage's ground: what stood on it still
// stands and what it stopped is still stopped, so only its jumps are taken away.
std::string WithFloorForTeleports(std::string_view text) {
  constexpr std::string_view kTeleport = "Prefabs/Editor/Teleport%";
  constexpr std::string_view kGround = "Prefabs/Editor/Ground_";
  const std::vector<std::string_view> records = RecordsOf(text);
  const auto ground = std::find_if(records.begin(), records.end(), [&](std::string_view record) {
    return record.starts_with(kGround);
  });
  const std::string_view prefab = ground == records.end() ? "Prefabs/Editor/Ground_Forest"
                                                          : ground->substr(0, ground->find('%'));
  std::vector<std::string> floored(records.begin(), records.end());
  for (std::string& record : floored) {
    if (record.starts_with(kTeleport)) {
      const std::string place = record.substr(kTeleport.size());
      record = std::string(prefab) + "%" + place.substr(0, place.find('/')) +
               "/ROTATION,0,0,0/PARENT,GroundContainer";
    }
  }
  return Joined({floored.begin(), floored.end()});
}

// How a mechanic is shown to matter: either the level without its blocks (`strip` takes them
// away) is unsolvable or longer, or every optimal solution counts the challenge counter of
// `counted` (a tap, a turn), or the stage merely holds the blocks. A `timed` mechanic costs no
// moves but time: without its blocks the optimal play needs fewer actions (spikes that rise on
// their own clock are waited for).
struct MechanicTest {
  std::string_view name;
  std::function<std::string(std::string_view)> strip;
  std::optional<Type> counted;
  bool presence = false;
  bool timed = false;
};

std::function<std::string(std::string_view)> Dropping(std::vector<std::string_view> prefixes) {
  return
      [prefixes = std::move(prefixes)](std::string_view text) { return Without(text, prefixes); };
}

const std::vector<MechanicTest>& Tests() {
  static const std::vector<MechanicTest> tests{
      {"slide", nullptr, std::nullopt, true},
      {"ramp", Dropping({"Prefabs/Editor/Ramp_"}), std::nullopt},
      {"arrow", Dropping({"Prefabs/Editor/DirectionalCube%"}), std::nullopt},
      {"arrow-turn", nullptr, Type::DIRECTIONALS},
      {"elevator", nullptr, Type::ELEVATORS},
      {"button", Dropping({"Prefabs/Editor/Button%"}), std::nullopt},
      {"switch", Dropping({"Prefabs/Editor/ButtonSwitch%"}), std::nullopt},
      {"teleport", WithFloorForTeleports, std::nullopt},
      {"teleport-view", nullptr, Type::CAMERA_MOVEMENTS},
      {"coop", Dropping({"Prefabs/Editor/PlayerCoop%"}), std::nullopt, true},
      {"ice", Dropping({"Prefabs/Editor/IceCube%"}), std::nullopt},
      {"ice-stack", WithoutStackedIce, std::nullopt},
      {"spikes", Dropping({"Prefabs/Editor/SpikesEditor%"}), std::nullopt, true},
      {"snow", Dropping({"Prefabs/Editor/Ground_Ice%"}), std::nullopt, true},
      {"stalactite", nullptr, Type::STALACTITE},
      {"sand", nullptr, Type::SAND},
      {"laser", nullptr, Type::LASER_ACTIVE},
      {"timer", Dropping({"Prefabs/Editor/Desert_Button%"}), std::nullopt},
      {"desert-spikes", Dropping({"Prefabs/Editor/Desert_Spikes%"}), std::nullopt, false, true},
  };
  return tests;
}

SolverOptions Capped(const std::optional<LevelChallenges>& stage, int threads) {
  SolverOptions options;
  options.maxStates = LevelReport::kStateCap;
  options.threads = threads;
  options.stage = stage;
  return options;
}

// A timed mechanic is judged by the actions of the optimal plays found first, which have the
// fewest: waits and swipes into walls spend time without counting as moves (and the level's
// clock only starts with the first move, so it cannot tell a wait at the start). The level's
// own optimal play is the one the report has already found (`actions` long): only the level
// without the blocks is searched again.
LevelReport::Mechanic JudgeTimed(const MechanicTest& test, const std::string& text,
                                 const std::optional<LevelChallenges>& stage, int optimum,
                                 std::size_t actions, int threads) {
  LevelReport::Mechanic mechanic{std::string(test.name), false, ""};
  const std::string level = test.strip(text);
  if (level == text) {
    mechanic.why = "the stage does not have it";
    return mechanic;
  }
  const SolverResult without = LevelSolver(level, Capped(stage, threads)).Solve();
  if (!without.solved) {
    mechanic.used = true;
    mechanic.why = "unsolvable without it";
    return mechanic;
  }
  const std::size_t fewer = without.solutions.front().size();
  mechanic.used = without.moves > optimum || (without.moves == optimum && actions > fewer);
  mechanic.why = "the optimal play takes " + std::to_string(actions) + " actions, " +
                 std::to_string(fewer) + " and " + std::to_string(without.moves) +
                 " moves without it";
  return mechanic;
}

LevelReport::Mechanic Judge(const MechanicTest& test, const std::string& text,
                            const std::optional<LevelChallenges>& stage, int optimum,
                            std::size_t actions, int threads) {
  LevelReport::Mechanic mechanic{std::string(test.name), false, ""};
  if (test.timed) {
    return JudgeTimed(test, text, stage, optimum, actions, threads);
  }
  if (test.presence) {
    const bool holds = !test.strip || test.strip(text) != text;
    mechanic.used = holds;
    mechanic.why = holds ? "the stage has it" : "the stage does not have it";
    return mechanic;
  }
  SolverOptions options = Capped(stage, threads);
  std::string level = text;
  if (test.counted) {
    options.counter = [type = *test.counted](const LevelInfo& info) {
      return CheckStarsLevel::Counter(type, info).value_or(0);
    };
  } else {
    level = test.strip(text);
    if (level == text) {
      mechanic.why = "the stage does not have it";
      return mechanic;
    }
  }
  const SolverResult found = LevelSolver(level, options).Solve();
  if (test.counted) {
    mechanic.used = found.solved && found.counter > 0;
    mechanic.why = "the optimal solutions count at least " + std::to_string(found.counter);
  } else if (!found.solved) {
    mechanic.used = true;
    mechanic.why = found.Exhausted() ? "unsolvable without it" : "no win within the cap without it";
  } else {
    mechanic.used = found.moves > optimum;
    mechanic.why = std::to_string(found.moves) + " moves without it";
  }
  return mechanic;
}

}  // namespace

const std::vector<std::string_view>& LevelReport::MechanicNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const MechanicTest& test : Tests()) {
      out.push_back(test.name);
    }
    return out;
  }();
  return names;
}

LevelReport LevelReport::Make(const std::filesystem::path& level,
                              const std::optional<std::filesystem::path>& stageFile,
                              const std::vector<std::string>& mechanics, int threads) {
  const auto start = std::chrono::steady_clock::now();
  LevelReport report;
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(level, error);
  std::optional<LevelChallenges> stage;
  if (text && stageFile) {
    stage = HeadlessRun::LoadChallenges(*stageFile, error);
  }
  if (!text || (stageFile && !stage)) {
    report.error = error;
    return report;
  }
  // The whole reachable game, for the optimum and the dead ends in one search.
  SolverOptions options = Capped(stage, threads);
  options.exploreAll = true;
  const SolverResult explored = LevelSolver(*text, options).Solve();
  if (!explored.error.empty()) {
    report.error = explored.error;
    return report;
  }
  report.states = explored.states;
  report.deadEnds = explored.deadEnds;
  report.capHit = explored.stateLimitHit;

  // The solver's own command: the optimum proved by replay, and each challenge searched for.
  SolveCommand::Options solve;
  solve.level = level;
  solve.challenges = stageFile;
  solve.solver.maxStates = kStateCap;
  solve.solver.threads = threads;
  solve.json = true;
  std::ostringstream out;
  std::ostringstream err;
  const int code = SolveCommand::Run(solve, out, err);
  const nlohmann::json result = nlohmann::json::parse(out.str(), nullptr, false);
  if (code == 2 || !result.is_object()) {
    report.error = err.str();
    return report;
  }
  report.solved = result.value("solved", false);
  // The actions of the first optimal solution (its script prints a tap's wait on a line of its
  // own, so the lines are not the actions).
  std::size_t actions = 0;
  if (report.solved) {
    report.proved = result["proof"].value("proved", false);
    report.optimum = result["moves"].get<int>();
    report.solution = result["solution"].get<std::vector<std::string>>();
    actions = result["actions"].get<std::size_t>();
    for (const auto& challenge : result["challenges"]) {
      report.challenges.push_back({challenge["type"].get<std::string>(),
                                   challenge["value"].get<int>(), challenge["met"].get<bool>(),
                                   challenge["exact"].get<bool>()});
    }
  }
  if (report.solved && stage && stage->gem) {
    SolverOptions gem = Capped(stage, threads);
    gem.maxSolutions = 1;
    gem.accept = [](const LevelInfo& info, const SnowMeshCreator*) { return info.gemObtained; };
    report.gemReachable = LevelSolver(*text, gem).Solve().solved;
  }
  for (const std::string& name : mechanics) {
    const auto test = std::find_if(Tests().begin(), Tests().end(),
                                   [&](const MechanicTest& t) { return t.name == name; });
    if (test == Tests().end()) {
      report.mechanics.push_back({name, false, "no such mechanic"});
    } else if (report.solved) {
      report.mechanics.push_back(Judge(*test, *text, stage, report.optimum, actions, threads));
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

nlohmann::ordered_json LevelReport::ToJson() const {
  nlohmann::ordered_json json;
  if (!error.empty()) {
    json["error"] = error;
    return json;
  }
  json["solved"] = solved;
  json["proved"] = proved;
  json["optimum"] = optimum;
  json["states"] = states;
  json["deadEnds"] = deadEnds;
  json["capHit"] = capHit;
  json["solution"] = solution;
  json["mechanics"] = nlohmann::ordered_json::array();
  for (const Mechanic& m : mechanics) {
    json["mechanics"].push_back({{"name", m.name}, {"used", m.used}, {"why", m.why}});
  }
  json["challenges"] = nlohmann::ordered_json::array();
  for (const Challenge& c : challenges) {
    json["challenges"].push_back(
        {{"type", c.type}, {"value", c.value}, {"met", c.met}, {"exact", c.exact}});
  }
  json["gemReachable"] = gemReachable;
  json["seconds"] = std::round(seconds * 1000.0) / 1000.0;
  return json;
}

}  // namespace jelly
