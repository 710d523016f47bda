/*
 * Turns the words of a command line into one of four jobs: reporting on a level, checking a
 * campaign, converting a sketch, or proposing new stages. Main answers help and version requests
 * first, then splits the arguments into plain words and options and hands them to the function of
 * the named command. Those functions share no state: they read the split words, write results to
 * `out` and complaints to `err`, and return the exit code. Solving, campaign checks and screen
 * checks are done by LevelReport, CampaignCheck and ScreenFit. Bad input that is noticed ends in a
 * message and exit code 2.
 */
#include "leveltool/LevelToolCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/CommandLineHelp.h"
#include "engine/Log.h"
#include "leveltool/CampaignCheck.h"
#include "leveltool/LevelProposer.h"
#include "leveltool/LevelReport.h"
#include "leveltool/ScreenFit.h"
#include "leveltool/StageSketch.h"
#include "play/PlayableLevel.h"
#include "solver/LevelSolver.h"

namespace jelly {

namespace {

constexpr std::string_view kLevelToolUsage =
    "usage: jellyslide-levels report LEVEL.lvl [--stage NN.json] [--mechanic NAME]...\n"
    "       jellyslide-levels check [--campaign DIR] [--world STEM]... [--levels N,N...]\n"
    "                         [--threads N]\n"
    "       jellyslide-levels sketch SKETCH OUT.lvl\n"
    "       jellyslide-levels propose --mechanics A,B --out DIR [--count N] [--seed N]\n"
    "                         [--size WxD] [--min-moves N] [--min-dead-ends N] [--from SKETCH]\n"
    "       jellyslide-levels --help | --version";

std::string Help() {
  // Built at run time because the default it names depends on the machine.
  const std::string threads =
      "check: levels checked at once, each level's searches on one "
      "thread (default " +
      std::to_string(DefaultSolverThreads()) + ", the machine's cores up to 8).";
  const CommandLineHelp::Option options[] = {
      {"--stage", "NN.json", "report: the level's stage data (its challenges, gem and camera)."},
      {"--mechanic", "NAME", "report: a mechanic the optimum should need; may be repeated."},
      {"--campaign", "DIR", "check: the campaign folder (default data/campaign)."},
      {"--world", "STEM", "check: only this world's folder; may be repeated."},
      {"--levels", "N,N...", "check: only these level numbers."},
      {"--threads", "N", threads},
      {"--mechanics", "A,B", "propose: the mechanics every proposal must need."},
      {"--out", "DIR", "propose: the folder the candidates are written to."},
      {"--count", "N", "propose: how many candidates to keep (default 5)."},
      {"--seed", "N", "propose: the random seed (default 1)."},
      {"--size", "WxD", "propose: the stage's width and depth, 2 to 12 (default 5x5)."},
      {"--min-moves", "N", "propose: the fewest moves a kept candidate's optimum has (default 1)."},
      {"--min-dead-ends", "N", "propose: the fewest dead ends a kept candidate has (default 0)."},
      {"--from", "SKETCH", "propose: vary this sketch instead of drawing new stages."},
  };
  return CommandLineHelp::Text(
      kLevelToolUsage,
      "The level tool behind the campaign (data/campaign/README.md describes it).\n"
      "report: solves a level and prints its optimum, dead ends, the mechanics it needs and "
      "how it fits the screen, as JSON.\n"
      "check: runs the campaign's checks on its levels.\n"
      "sketch: turns a stage sketch into a level file.\n"
      "propose: draws stages with the given mechanics and keeps the ones that meet the limits.",
      options);
}

// The command's words: the plain ones in order, and each --option with its values.
struct Words {
  // Holds no command name, since Split starts after it: "sketch a.txt b.lvl" leaves "a.txt" and
  // "b.lvl".
  std::vector<std::string> plain;
  // Keys keep their leading dashes, as in "--stage", and values stay in the order given.
  std::map<std::string, std::vector<std::string>> options;

  // The last value wins when an option is repeated. Calling back() needs a non-empty list, which
  // holds because Split creates a key only while adding a value to it.
  std::optional<std::string> One(const std::string& key) const {
    const auto it = options.find(key);
    return it == options.end() ? std::nullopt : std::optional(it->second.back());
  }
  std::vector<std::string> All(const std::string& key) const {
    const auto it = options.find(key);
    return it == options.end() ? std::vector<std::string>{} : it->second;
  }
};

// Each option takes exactly one value, so an option that ends the line is refused. Option names
// are not checked here: the commands look up the ones they know.
std::optional<Words> Split(const std::vector<std::string>& args, std::string& error) {
  Words words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) {
      words.plain.push_back(args[i]);
    } else if (i + 1 < args.size()) {
      // The next word is the value whatever it looks like, even with leading dashes. Repeats add
      // up: "--world a --world b" stores "a" and "b" under one key.
      words.options[args[i]].push_back(args[i + 1]);
      // Steps over the value, which would otherwise be read again as a plain word.
      ++i;
    } else {
      error = args[i] + " needs a value";
      return std::nullopt;
    }
  }
  return words;
}

// Empty items are dropped, so "3,,5," gives "3" and "5", and an empty text gives an empty list.
// Callers rely on this to treat a missing option as an empty one.
std::vector<std::string> List(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, separator);) {
    if (!item.empty()) {
      items.push_back(item);
    }
  }
  return items;
}

// Accepts a text only if all of it is one number from 0 up to the largest int. "12x" fails because
// parsing stops before the end, "-1" fails the sign test, and an empty or too large number fails
// in from_chars.
std::optional<int> Whole(const std::string& text) {
  int value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  return code == std::errc() && end == text.data() + text.size() && value >= 0
             ? std::optional(value)
             : std::nullopt;
}

// Solves the level through LevelReport, then adds the two screen checks to the same JSON object. A
// level that cannot be won still returns 0, because that is a finding and not bad input.
int Report(const Words& words, std::ostream& out, std::ostream& err) {
  if (words.plain.size() != 1) {
    err << "jellyslide-levels: report needs one level\n" << kLevelToolUsage << "\n";
    return 2;
  }
  const std::optional<std::string> stage = words.One("--stage");
  const LevelReport report = LevelReport::Make(
      words.plain[0], stage ? std::optional<std::filesystem::path>(*stage) : std::nullopt,
      words.All("--mechanic"));
  if (!report.error.empty()) {
    err << "jellyslide-levels: " << report.error << "\n";
    return 2;
  }
  // The report does not keep the level's text, so the file is read again for the screen checks.
  nlohmann::ordered_json json = report.ToJson();
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(words.plain[0], error);
  std::optional<LevelChallenges> data;
  if (stage) {
    // Make has already loaded this stage file and reported its errors, so the second load gets a
    // log of its own with echo turned off.
    Log log;
    log.SetEcho(false);
    data = LevelChallenges::Load(*stage, log);
  }
  // An ordered_json keeps insertion order, so these two lists print after the report's own fields.
  json["misfits"] = ScreenFit::Misfits(*text, data);
  json["hidden"] = ScreenFit::Hidden(*text, data);
  out << json.dump(2) << "\n";
  return 0;
}

// Validates the numbers before any level is checked, then passes on CampaignCheck's result as the
// exit code.
int Check(const Words& words, std::ostream& out, std::ostream& err) {
  CampaignCheck::Options options;
  options.folder = words.One("--campaign").value_or(std::string(JELLY_DATA_DIR) + "/campaign");
  options.worlds = words.All("--world");
  for (const std::string& item : List(words.One("--levels").value_or(""), ',')) {
    const std::optional<int> level = Whole(item);
    if (!level) {
      err << "jellyslide-levels: --levels needs level numbers, not \"" << item << "\"\n";
      return 2;
    }
    options.levels.push_back(*level);
  }
  if (const std::optional<std::string> threads = words.One("--threads")) {
    const std::optional<int> count = Whole(*threads);
    if (!count || *count < 1) {
      err << "jellyslide-levels: --threads needs a count of at least 1, not \"" << *threads
          << "\"\n";
      return 2;
    }
    // Large counts are cut down and not refused: 1000 becomes 256.
    options.threads = std::min(*count, 256);
  }
  return CampaignCheck::Run(options, out);
}

int Sketch(const Words& words, std::ostream& out, std::ostream& err) {
  if (words.plain.size() != 2) {
    err << "jellyslide-levels: sketch needs a sketch file and the level file to write\n"
        << kLevelToolUsage << "\n";
    return 2;
  }
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(words.plain[0], error);
  // Parsing is tried only if the file was read. Both steps fill the same `error`, so the message
  // below tells of whichever one failed.
  const std::optional<StageSketch> sketch =
      text ? StageSketch::Parse(*text, error) : std::optional<StageSketch>();
  if (!sketch) {
    err << "jellyslide-levels: " << words.plain[0] << ": " << error << "\n";
    return 2;
  }
  // Binary mode keeps line ends from being translated on Windows.
  std::ofstream(words.plain[1], std::ios::binary) << sketch->LevelText();
  // The other commands take the gem from the stage data, so its cell is printed here, in a form
  // like "gem: [2,1,3]".
  if (const auto gem = sketch->Gem()) {
    out << "gem: [" << gem->x << "," << gem->y << "," << gem->z << "]\n";
  }
  return 0;
}

// Works by trial: draw a stage, write it, have it solved, and keep it if it meets every limit.
// Running out of tries is not an error, so 0 may be returned with fewer candidates than asked for.
int Propose(const Words& words, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> mechanics = List(words.One("--mechanics").value_or(""), ',');
  const std::optional<std::string> folder = words.One("--out");
  const std::vector<std::string> size = List(words.One("--size").value_or("5x5"), 'x');
  const std::optional<int> count = Whole(words.One("--count").value_or("5"));
  const std::optional<int> seed = Whole(words.One("--seed").value_or("1"));
  const std::optional<int> minMoves = Whole(words.One("--min-moves").value_or("1"));
  const std::optional<int> minDeadEnds = Whole(words.One("--min-dead-ends").value_or("0"));
  // Any size that is not two whole numbers becomes 0 and is caught by the range test below: "5x"
  // splits into one item, so both sides are 0.
  const int width = size.size() == 2 ? Whole(size[0]).value_or(0) : 0;
  const int depth = size.size() == 2 ? Whole(size[1]).value_or(0) : 0;
  if (mechanics.empty() || !folder || !count || !seed || !minMoves || !minDeadEnds || width < 2 ||
      depth < 2 || width > 12 || depth > 12) {
    err << "jellyslide-levels: propose needs --mechanics and --out, and whole numbers\n"
        << kLevelToolUsage << "\n";
    return 2;
  }
  std::filesystem::create_directories(*folder);
  std::optional<StageSketch> base;
  if (const std::optional<std::string> from = words.One("--from")) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(*from, error);
    base = text ? StageSketch::Parse(*text, error) : std::nullopt;
    if (!base) {
      err << "jellyslide-levels: " << *from << ": " << error << "\n";
      return 2;
    }
  }
  // With a base sketch the width and depth go unused, but the mechanics still matter, since each
  // variant is judged against them below.
  LevelProposer proposer =
      base ? LevelProposer(*base, static_cast<std::uint32_t>(*seed))
           : LevelProposer(mechanics, width, depth, static_cast<std::uint32_t>(*seed));
  int kept = 0;
  // Bounds the search when the limits are hard or impossible to meet: 5 candidates allow at most
  // 1000 tries.
  for (int tries = 0; kept < *count && tries < *count * 200; ++tries) {
    const StageSketch sketch = proposer.Next();
    // The number moves on only when a candidate is kept, so the next try overwrites a rejected
    // file and the kept ones are numbered without gaps.
    const std::filesystem::path level =
        std::filesystem::path(*folder) / ("candidate-" + std::to_string(kept + 1) + ".lvl");
    // The level has to be on disk before Make, which reads it by path. The temporary stream closes
    // at the end of this statement.
    std::ofstream(level, std::ios::binary) << sketch.LevelText();
    const LevelReport report = LevelReport::Make(level, std::nullopt, mechanics);
    // all_of is true for an empty list, and an unsolved level gets no verdicts on known mechanics,
    // so `solved` has to be tested as well. An unknown name counts as unused, so no candidate can
    // pass with it.
    const bool needed = std::all_of(report.mechanics.begin(), report.mechanics.end(),
                                    [](const LevelReport::Mechanic& m) { return m.used; });
    if (!report.solved || !needed || report.optimum < *minMoves ||
        report.deadEnds < static_cast<std::size_t>(*minDeadEnds)) {
      continue;
    }
    ++kept;
    std::ofstream(std::filesystem::path(level).replace_extension(".sketch")) << sketch.Text();
    // Flushed at once so that a find shows while the long search goes on.
    out << level.string() << ": " << report.optimum << " moves, " << report.states << " states, "
        << report.deadEnds << " dead ends\n"
        << sketch.Text() << std::flush;
  }
  // If the tries run out with 3 kept, candidate-4.lvl still holds the last rejected stage. A file
  // that does not exist is no error for remove.
  std::filesystem::remove(std::filesystem::path(*folder) /
                          ("candidate-" + std::to_string(kept + 1) + ".lvl"));
  return 0;
}

}  // namespace

int LevelToolCommand::Main(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
  // Comes before Split, which expects a value after every option and would refuse a trailing
  // --help.
  if (const auto answered = CommandLineHelp::Answer(args, "jellyslide-levels", Help, out)) {
    return *answered;
  }
  std::string error;
  const std::optional<Words> words = Split(args, error);
  // Split accepts an empty list, so that case is tested here. It must stay ahead of the use of
  // args[0] below.
  if (!words || args.empty()) {
    err << "jellyslide-levels: " << (words ? "no command" : error) << "\n"
        << kLevelToolUsage << "\n";
    return 2;
  }
  const std::string& command = args[0];
  if (command == "report") {
    return Report(*words, out, err);
  }
  if (command == "check") {
    return Check(*words, out, err);
  }
  if (command == "sketch") {
    return Sketch(*words, out, err);
  }
  if (command == "propose") {
    return Propose(*words, out, err);
  }
  err << "jellyslide-levels: unknown command " << command << "\n" << kLevelToolUsage << "\n";
  return 2;
}

}  // namespace jelly
