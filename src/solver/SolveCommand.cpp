#include "solver/SolveCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <ostream>

#include <nlohmann/json.hpp>

#include "challenges/CheckStarsLevel.h"
#include "engine/CommandLineHelp.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"
#include "solver/SolutionProof.h"

namespace jelly {

namespace {

constexpr std::string_view kSolveUsage =
    "usage: jellyslide-solve LEVEL.lvl [--challenges LEVEL.json] [--max-depth N]\n"
    "                        [--threads N] [--max-states N] [--json]\n"
    "       jellyslide-solve --help | --version";

std::string SolveHelp() {
  const SolverOptions defaults;
  const std::string depth = "Most actions on one path: swipes, turns, taps and waits (default " +
                            std::to_string(defaults.maxDepth) + ", at most 1000).";
  const std::string threads =
      "Threads that expand the search (default " + std::to_string(defaults.threads) +
      ", the machine's cores up to 8; at most 256). Any count finds the same answer.";
  const std::string states = "Most distinct stages kept before the search gives up (default " +
                             std::to_string(defaults.maxStates) + ").";
  const CommandLineHelp::Option options[] = {
      {"--challenges", "LEVEL.json",
       "The level's challenge file: each counted challenge is searched for as well."},
      {"--max-depth", "N", depth},
      {"--threads", "N", threads},
      {"--max-states", "N", states},
      {"--json", "", "Prints the result as JSON, the solution as a headless input script."},
  };
  return CommandLineHelp::Text(
      kSolveUsage,
      "Finds the fewest counted moves that win the level text in LEVEL.lvl by playing the real "
      "game headless, and proves every solution by replaying it. Exit codes: 0 solved, 1 "
      "unsolvable within the limits, 2 bad input.",
      options);
}

// A whole number of at least 1.
std::optional<long long> Count(const std::string& text) {
  long long value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (code != std::errc() || end != text.data() + text.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

using Type = LevelLogros::LogrosType;

// What the searches say of a challenge: whether any solution meets it, when a search can tell
// exactly, and for a counted one the best count along the solutions with the fewest moves.
struct Judgement {
  std::optional<bool> met;
  std::optional<int> bestAlongOptimal;
};

// Each answer stands only when its solution wins when replayed (and, judged by the
// challenges, meets the one asked about: `star` is "first" or "second").
bool Proved(const std::string& text, const SolverResult& found,
            const std::optional<LevelChallenges>& challenges = std::nullopt,
            const char* star = nullptr) {
  if (!found.solved) {
    return false;
  }
  const nlohmann::ordered_json report =
      SolutionProof::Play(text, challenges, found.solutions.front());
  return SolutionProof::Proves(report) &&
         (star == nullptr || (report.contains("stars") && report["stars"][star].get<bool>()));
}

// A search that could not go on (a limit on memory) leaves its challenge unjudged: it says why in
// `error`, the first such search only.
void NoteFailure(const SolverResult& found, std::string& error) {
  if (error.empty()) {
    error = found.error;
  }
}

// A counted challenge: the best count along the optimal solutions, and for an upper limit the
// lowest count of any solution (an exact count can be missed by the lowest and met by more).
Judgement SearchCounter(const std::string& text, const SolverOptions& base, Type type, int value,
                        std::string& error) {
  SolverOptions options = base;
  options.maxSolutions = 1;
  options.counter = [type](const LevelInfo& info) {
    return CheckStarsLevel::Counter(type, info).value_or(0);
  };
  Judgement judged;
  const SolverResult along = LevelSolver(text, options).Solve();
  NoteFailure(along, error);
  if (Proved(text, along, base.stage)) {
    judged.bestAlongOptimal = along.counter;
  }
  if (!CheckStarsLevel::NeedsExactCount(type)) {
    options.counterFirst = true;
    const SolverResult lowest = LevelSolver(text, options).Solve();
    NoteFailure(lowest, error);
    if (Proved(text, lowest, base.stage)) {
      judged.met = lowest.counter <= value;
    } else if (lowest.Exhausted()) {
      judged.met = false;
    }
  }
  return judged;
}

// A challenge on what the stage holds at the win (the gem, the snow), which the state key
// carries: a search that takes only wins meeting it says exactly whether any solution does.
std::optional<bool> SearchMeeting(const std::string& text, const SolverOptions& base,
                                  const LevelChallenges& challenges, Type type, int value,
                                  const char* star, std::string& error) {
  SolverOptions options = base;
  options.maxSolutions = 1;
  options.accept = [type, value](const LevelInfo& info, const SnowMeshCreator* snow) {
    return CheckStarsLevel::LogroMet(type, value, info, snow);
  };
  const SolverResult found = LevelSolver(text, options).Solve();
  NoteFailure(found, error);
  if (Proved(text, found, challenges, star)) {
    return true;
  }
  if (found.Exhausted()) {
    return false;
  }
  return std::nullopt;
}

nlohmann::ordered_json Challenge(Type type, int value, bool metByKept, const Judgement& judged,
                                 const nlohmann::ordered_json& result) {
  nlohmann::ordered_json entry;
  entry["type"] = LevelLogros::NameOf(type);
  entry["value"] = value;
  // Where no search tells exactly, the challenge is judged on the optimal solutions kept.
  entry["met"] = judged.met.value_or(metByKept);
  entry["exact"] = judged.met.has_value();
  if (judged.bestAlongOptimal) {
    entry["bestAlongOptimal"] = *judged.bestAlongOptimal;
  }
  entry["result"] = result;
  return entry;
}

// "1 move", "3 moves".
std::string Counted(long long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

void PrintText(const nlohmann::ordered_json& result, std::ostream& out) {
  if (!result["solved"].get<bool>()) {
    out << "unsolvable within the limits: " << result["reason"].get<std::string>() << "\n";
  } else {
    out << "solved in " << Counted(result["moves"].get<long long>(), "move") << " ("
        << Counted(result["actions"].get<long long>(), "action") << ")\n";
    out << "proof: "
        << (result["proof"]["proved"].get<bool>() ? "replayed, PlayerEnd once"
                                                  : "replay did not win")
        << "\n";
    for (const auto& line : result["solution"]) {
      out << "  " << line.get<std::string>() << "\n";
    }
    for (const auto& challenge : result["challenges"]) {
      out << "challenge " << challenge["type"].get<std::string>() << " " << challenge["value"]
          << ": " << (challenge["met"].get<bool>() ? "met" : "not met")
          << (challenge["exact"].get<bool>() ? "" : " by the optimal solutions kept");
      if (challenge.contains("bestAlongOptimal")) {
        out << " (best along the optimal solutions: " << challenge["bestAlongOptimal"] << ")";
      }
      out << "\n";
    }
  }
  out << Counted(result["states"].get<long long>(), "state") << ", "
      << Counted(result["played"].get<long long>(), "action") << " played, " << result["seconds"]
      << " s on " << Counted(result["threads"].get<long long>(), "thread") << "\n";
}

}  // namespace

std::optional<SolveCommand::Options> SolveCommand::Parse(const std::vector<std::string>& args,
                                                         std::string& error) {
  Options options;
  bool haveLevel = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    if (arg.starts_with("--")) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--challenges") {
        options.challenges = value;
        continue;
      }
      const std::optional<long long> count = Count(value);
      if (!count) {
        error = arg + " needs a whole number of at least 1, not \"" + value + "\"";
        return std::nullopt;
      }
      if (arg == "--max-depth") {
        options.solver.maxDepth = static_cast<int>(std::min(*count, 1000LL));
      } else if (arg == "--threads") {
        options.solver.threads = static_cast<int>(std::min(*count, 256LL));
      } else if (arg == "--max-states") {
        options.solver.maxStates = static_cast<std::size_t>(*count);
      } else {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      continue;
    }
    if (haveLevel) {
      error = "one level only, not also " + arg;
      return std::nullopt;
    }
    options.level = arg;
    haveLevel = true;
  }
  if (!haveLevel) {
    error = "no level given";
    return std::nullopt;
  }
  return options;
}

int SolveCommand::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (const auto answered = CommandLineHelp::Answer(args, "jellyslide-solve", SolveHelp, out)) {
    return *answered;
  }
  std::string error;
  const std::optional<Options> options = Parse(args, error);
  if (!options) {
    err << "jellyslide-solve: " << error << "\n" << kSolveUsage << "\n";
    return 2;
  }
  // The searches report their own limits; the replays and the output can still find the heap
  // full.
  try {
    return Run(*options, out, err);
  } catch (const std::bad_alloc&) {
    err << "jellyslide-solve: the memory ran out\n";
    return 2;
  }
}

int SolveCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(options.level, error);
  if (!text) {
    err << "jellyslide-solve: level: " << error << "\n";
    return 2;
  }
  std::optional<LevelChallenges> challenges;
  if (options.challenges) {
    challenges = HeadlessRun::LoadChallenges(*options.challenges, error);
    if (!challenges) {
      err << "jellyslide-solve: challenges " << options.challenges->string() << ": " << error
          << "\n";
      return 2;
    }
  }
  // A level that does not build, or has no player, is bad input, not an unsolvable level.
  nlohmann::ordered_json start = SolutionProof::Play(*text, std::nullopt, {});
  if (start.contains("error")) {
    err << "jellyslide-solve: level " << options.level.string() << ": "
        << start["error"].get<std::string>() << "\n";
    return 2;
  }

  // The stage data places the gem in every world the searches play.
  SolverOptions solver = options.solver;
  solver.stage = challenges;
  const SolverResult solved = LevelSolver(*text, solver).Solve();
  if (!solved.error.empty()) {
    err << "jellyslide-solve: " << solved.error << "\n";
    return 2;
  }
  nlohmann::ordered_json result;
  result["level"] = options.level.string();
  result["solved"] = solved.solved;
  bool proved = false;
  if (solved.solved) {
    // Every optimal solution kept is replayed; the first is the one printed.
    std::vector<nlohmann::ordered_json> reports;
    proved = true;
    for (const std::vector<std::string>& solution : solved.solutions) {
      reports.push_back(SolutionProof::Play(*text, challenges, solution));
      proved = SolutionProof::Proves(reports.back()) && proved;
    }
    const nlohmann::ordered_json& report = reports.front();
    const std::vector<std::string>& solution = solved.solutions.front();
    result["moves"] = solved.moves;
    // One script command a line: a tap's action carries its wait on a line of its own.
    const std::string script = SolutionProof::Script(solution);
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (std::size_t begin = 0, end = 0; begin < script.size(); begin = end + 1) {
      end = script.find('\n', begin);
      lines.push_back(script.substr(begin, end - begin));
    }
    result["actions"] = solution.size();
    result["solution"] = lines;
    result["script"] = script;
    nlohmann::ordered_json proof;
    proof["proved"] = proved;
    proof["solutionsReplayed"] = reports.size();
    proof["playerEndCalls"] = report.value("playerEndCalls", 0);
    proof["info"] = report.value("info", nlohmann::ordered_json::object());
    // The level time of the printed solution as played back, what a TIMER challenge judges.
    proof["levelTime"] = proof["info"].value("levelTimer", 0.0);
    result["proof"] = proof;
    result["challenges"] = nlohmann::ordered_json::array();
    if (challenges && report.contains("stars")) {
      const LevelLogros& logros = challenges->logros;
      std::string failure;
      // The kept optimal solution that meets a challenge gives its result, else the first.
      const auto judge = [&](Type type, int value, const char* met, const char* resultKey) {
        const auto meets = std::find_if(reports.begin(), reports.end(), [&](const auto& r) {
          return r.contains("stars") && r["stars"][met].template get<bool>();
        });
        const nlohmann::ordered_json& chosen = meets != reports.end() ? *meets : report;
        Judgement judged;
        if (type == Type::MOVEMENTS) {
          judged = {solved.moves <= value, solved.moves};
        } else if (type == Type::NULL_LOGRO) {
          judged.met = false;
        } else if (CheckStarsLevel::Counter(type, LevelInfo())) {
          judged = SearchCounter(*text, solver, type, value, failure);
        } else if (type == Type::GEM || type == Type::GROUND_ICE_ALL ||
                   type == Type::GROUND_ICE_NUMBER) {
          judged.met = SearchMeeting(*text, solver, *challenges, type, value, met, failure);
        }
        result["challenges"].push_back(
            Challenge(type, value, meets != reports.end(), judged, chosen["stars"][resultKey]));
      };
      judge(logros.firstLogroType, logros.firstLogroValue, "first", "firstResult");
      judge(logros.secondLogroType, logros.secondLogroValue, "second", "secondResult");
      if (!failure.empty()) {
        err << "jellyslide-solve: a challenge's search: " << failure << "\n";
        return 2;
      }
    }
  } else {
    if (solved.stateLimitHit) {
      result["reason"] = "more than " + std::to_string(options.solver.maxStates) + " states";
    } else if (solved.depthLimitHit) {
      result["reason"] = "no win within " + Counted(options.solver.maxDepth, "action");
    } else {
      result["reason"] = "no win from any stage the level can reach";
    }
  }
  result["states"] = solved.states;
  result["played"] = solved.actions;
  result["threads"] = solved.threads;
  result["maxDepth"] = options.solver.maxDepth;
  result["seconds"] = std::round(solved.seconds * 1000.0) / 1000.0;
  if (options.json) {
    out << result.dump(2) << "\n";
  } else {
    PrintText(result, out);
  }
  if (solved.threads < std::min<std::size_t>(options.solver.threads, WorldArena::kMaxArenas)) {
    err << "jellyslide-solve: the memory limits leave room for "
        << Counted(solved.threads, "search world") << " only: the search ran on "
        << Counted(solved.threads, "thread") << "\n";
  }
  if (solved.solved && !proved) {
    err << "jellyslide-solve: the solution found does not win when replayed\n";
  }
  return solved.solved && proved ? 0 : 1;
}

}  // namespace jelly
