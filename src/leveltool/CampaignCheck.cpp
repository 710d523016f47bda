/*
 * Checks campaign levels against the README that lists them and prints what fails. Run reads the
 * README into a curriculum, has a report made for each wanted level on several threads, then walks
 * the reports in the same order and compares each with the level's text and challenge data.
 * ShapeKey and ForeignRamps work on the level text alone, through the records that Records cuts
 * out of it. Failures go through one counter, which decides the exit code.
 */
#include "leveltool/CampaignCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "challenges/LevelChallenges.h"
#include "engine/Log.h"
#include "leveltool/LevelReport.h"
#include "leveltool/ScreenFit.h"
#include "leveltool/StageSketch.h"
#include "play/PlayableLevel.h"
#include "solver/SearchBatch.h"
#include "solver/WorldArena.h"

namespace jelly {

namespace {

// A record by its template, its cell in half units and, for the blocks that point somewhere
// (arrows, ramps, lasers), its turn.
struct Record {
  std::string path;
  int x = 0, y = 0, z = 0, yaw = 0;
  bool directed = false;
  // Compares member by member from path down, which gives ShapeKey one fixed order to sort by.
  auto operator<=>(const Record&) const = default;
};

// The numbers after `key,` in a record, up to the next field.
std::vector<float> Field(std::string_view record, std::string_view key) {
  std::vector<float> values;
  const std::size_t at = record.find(std::string(key) + ",");
  if (at == std::string_view::npos) {
    return values;
  }
  // In "TRANSLATE,1,0,2/ROTATION,0,90,0" the key TRANSLATE yields 1, 0 and 2: the loop goes on
  // only over commas, so the slash ends it.
  std::istringstream in(std::string(record.substr(at + key.size() + 1)));
  for (float v = 0.0f; in >> v;) {
    values.push_back(v);
    if (in.peek() != ',') {
      break;
    }
    in.get();
  }
  return values;
}

// Cuts the text at each '$' and takes what stands before '%' as the template path. A record
// without exactly three TRANSLATE numbers is left out, so callers see placed objects only.
std::vector<Record> Records(std::string_view text) {
  std::vector<Record> records;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('$', begin);
    end = end == std::string_view::npos ? text.size() : end;
    const std::string_view record = text.substr(begin, end - begin);
    const std::vector<float> at = Field(record, "TRANSLATE");
    const std::vector<float> turn = Field(record, "ROTATION");
    const std::string path(record.substr(0, record.find('%')));
    // Only these templates keep their turn. For the others the yaw is set to 0, so two levels that
    // differ just in how a plain block is turned still count as the same stage.
    const bool directed = path.find("DirectionalCube") != std::string::npos ||
                          path.find("Ramp_") != std::string::npos ||
                          path.starts_with("Prefabs/Editor/Laser");
    // Doubling before rounding keeps half cells apart as whole numbers: 1.5 becomes 3 and 2
    // becomes 4, so small float errors do not reach the comparison.
    if (at.size() == 3) {
      records.push_back(
          {path, static_cast<int>(std::lround(at[0] * 2.0f)),
           static_cast<int>(std::lround(at[1] * 2.0f)), static_cast<int>(std::lround(at[2] * 2.0f)),
           directed && turn.size() == 3 ? static_cast<int>(std::lround(turn[1])) % 360 : 0,
           directed});
    }
    begin = end + 1;
  }
  return records;
}

struct Failures {
  std::ostream& out;
  int count = 0;
  void operator()(const std::string& where, const std::string& what) {
    out << "FAIL " << where << ": " << what << "\n";
    ++count;
  }
};

// Pads to two digits, as the level files are named: 7 gives "07".
std::string Number(int level) {
  std::ostringstream name;
  name << std::setw(2) << std::setfill('0') << level;
  return name.str();
}

// When both challenges are of this type, the first one's value is returned.
std::optional<int> TargetOf(const LevelChallenges& stage, LevelLogros::LogrosType type) {
  if (stage.logros.firstLogroType == type) {
    return stage.logros.firstLogroValue;
  }
  if (stage.logros.secondLogroType == type) {
    return stage.logros.secondLogroValue;
  }
  return std::nullopt;
}

// The ramp template of a world by its stem: a hard world has its world's looks.
std::optional<std::string_view> OwnRamp(std::string_view world) {
  if (world.ends_with("hard")) {
    world.remove_suffix(4);
  }
  return StageSketch::RampOf(world);
}

}  // namespace

CampaignCheck::Curriculum CampaignCheck::ReadCurriculum(std::string_view readme) {
  Curriculum curriculum;
  std::istringstream lines{std::string(readme)};
  std::string world;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("### ")) {
      world = line.substr(4);
      continue;
    }
    if (world.empty() || !line.starts_with("| ")) {
      continue;
    }
    // Dropping the first bar makes the number cell 0: "| 07 | ice + ramp | idea |" gives "07",
    // "ice + ramp" and "idea".
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
      const auto first = cell.find_first_not_of(' ');
      const auto last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    // The header and ruler rows of a table have no plain number in their first cell and drop out
    // here; the digit test also comes before std::stoi, which throws on text without a number.
    if (cells.size() < 3 || cells[0].empty() ||
        !std::all_of(cells[0].begin(), cells[0].end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    std::vector<std::string>& names = curriculum[world][std::stoi(cells[0])];
    std::istringstream list(cells[1]);
    for (std::string name; std::getline(list, name, '+');) {
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      names.push_back(name);
    }
  }
  return curriculum;
}

// Writes the stage out in eight forms, four quarter turns each plain and mirrored, and keeps the
// smallest text. Turning or mirroring a level only reorders these eight forms, so the smallest
// stays the same.
std::string CampaignCheck::ShapeKey(std::string_view levelText) {
  const std::vector<Record> records = Records(levelText);
  std::string best;
  for (int turn = 0; turn < 4; ++turn) {
    for (bool mirror : {false, true}) {
      std::vector<Record> shape = records;
      for (Record& r : shape) {
        // Turns add up from the unturned copy: a block at x 2, z 1 goes to 1, -2 and then to -2,
        // -1. The new record is built whole before it is assigned, so x and z swap without a spare
        // variable.
        for (int i = 0; i < turn; ++i) {
          // A quarter turn takes F to R: (x, z) to (z, -x), and every yaw on by 90.
          r = {r.path, r.z, r.y, -r.x, r.directed ? (r.yaw + 90) % 360 : 0, r.directed};
        }
        if (mirror) {
          // Mirroring x turns a yaw of 90 into 270 and leaves 0 and 180 as they are; the remainder
          // brings 360 back to 0.
          r = {r.path, -r.x, r.y, r.z, (360 - r.yaw) % 360, r.directed};
        }
      }
      // Shifting the smallest x and z to 0 removes where the stage stands, while the height y goes
      // into the key unshifted. An empty shape has no smallest element to read, hence the test.
      int minX = 0, minZ = 0;
      if (!shape.empty()) {
        minX = std::min_element(shape.begin(), shape.end(), [](auto& a, auto& b) {
                 return a.x < b.x;
               })->x;
        minZ = std::min_element(shape.begin(), shape.end(), [](auto& a, auto& b) {
                 return a.z < b.z;
               })->z;
      }
      for (Record& r : shape) {
        r.x -= minX;
        r.z -= minZ;
      }
      // Sorting makes the key independent of the order of the records in the text.
      std::sort(shape.begin(), shape.end());
      std::string key;
      for (const Record& r : shape) {
        key += r.path + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
               std::to_string(r.z) + " " + std::to_string(r.yaw) + ";";
      }
      if (best.empty() || key < best) {
        best = key;
      }
    }
  }
  return best;
}

std::vector<std::string> CampaignCheck::ForeignRamps(std::string_view levelText,
                                                     std::string_view world) {
  std::vector<std::string> foreign;
  const std::optional<std::string_view> own = OwnRamp(world);
  if (!own) {
    return foreign;
  }
  for (const Record& record : Records(levelText)) {
    if (record.path.find("Ramp_") != std::string::npos && record.path != *own &&
        std::find(foreign.begin(), foreign.end(), record.path) == foreign.end()) {
      foreign.push_back(record.path);
    }
  }
  return foreign;
}

int CampaignCheck::Run(const Options& options, std::ostream& out) {
  Failures fail{out};
  std::string error;
  const std::optional<std::string> readme =
      PlayableLevel::ReadFile(options.folder / "README.md", error);
  if (!readme) {
    fail("README.md", error);
    return 1;
  }
  const Curriculum curriculum = ReadCurriculum(*readme);
  std::vector<std::string> worlds = options.worlds;
  if (worlds.empty()) {
    for (const auto& [world, levels] : curriculum) {
      worlds.push_back(world);
    }
  }
  const auto wanted = [&](int level) {
    return options.levels.empty() ||
           std::find(options.levels.begin(), options.levels.end(), level) != options.levels.end();
  };
  // Every level's report first, the levels side by side on the threads and each level's
  // searches on one: the searches are small, and a level each keeps every thread busy. The
  // checks below read the reports in order, so what they print does not depend on the threads.
  std::vector<std::pair<std::string, const std::vector<std::string>*>> checked;
  for (const std::string& world : worlds) {
    if (const auto taught = curriculum.find(world); taught != curriculum.end()) {
      for (const auto& [level, mechanics] : taught->second) {
        if (wanted(level)) {
          checked.emplace_back(world + "/" + Number(level), &mechanics);
        }
      }
    }
  }
  // Sized before the threads start, so each job writes its own element and the vector never has to
  // grow.
  std::vector<LevelReport> reports(checked.size());
  // Each level's search holds a world of its own: past the worlds that can run at once, the
  // levels beyond them would be refused instead of waiting their turn.
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(options.threads, 1)), 1, WorldArena::kMaxArenas);
  SearchBatch::Run(checked.size(), threads, [&](std::size_t k) {
    const std::string& name = checked[k].first;
    reports[k] = LevelReport::Make(options.folder / (name + ".lvl"),
                                   options.folder / (name + ".json"), *checked[k].second, 1);
  });
  // Counts through reports in the order checked was filled. Both loops go over the same worlds and
  // skip the same levels; a condition changed in one must change in the other, or reports end up
  // with the wrong level.
  std::size_t next = 0;
  std::map<std::string, std::string> shapes;  // key -> the level that has it
  for (const std::string& world : worlds) {
    const auto taught = curriculum.find(world);
    if (taught == curriculum.end()) {
      fail(world, "the README names no levels of this world");
      continue;
    }
    // Every level in the folder is one the README names.
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(options.folder / world, code)) {
      const std::string stem = entry.path().stem().string();
      // The digit tests come before std::stoi, which would throw on letters. A file "7.lvl" fails
      // for its single digit, and the level filter plays no part here.
      if (entry.path().extension() == ".lvl" &&
          (stem.size() != 2 || !std::isdigit(static_cast<unsigned char>(stem[0])) ||
           !std::isdigit(static_cast<unsigned char>(stem[1])) ||
           !taught->second.contains(std::stoi(stem)))) {
        fail(world + "/" + entry.path().filename().string(), "not a level the README names");
      }
    }
    std::map<int, int> optima;
    for (const auto& [level, mechanics] : taught->second) {
      if (!wanted(level)) {
        continue;
      }
      const std::string name = world + "/" + Number(level);
      const std::filesystem::path file = options.folder / (name + ".lvl");
      const std::filesystem::path data = options.folder / (name + ".json");
      // Has to advance before any of the continues below, so that a refused level still uses up
      // its report.
      const LevelReport& report = reports[next++];
      if (!report.error.empty()) {
        fail(name, "refused: " + report.error);
        continue;
      }
      out << name << ": " << report.optimum << " moves, " << report.states << " states, "
          << report.deadEnds << " dead ends, " << std::fixed << std::setprecision(2)
          << report.seconds << " s\n";
      const std::optional<std::string> text = PlayableLevel::ReadFile(file, error);
      // A ramp from another world's set looks out of place on this world's ground.
      for (const std::string& ramp :
           text ? ForeignRamps(*text, world) : std::vector<std::string>{}) {
        fail(name, "the ramp " + ramp + " is another world's: the " + world + " world's is " +
                       std::string(*OwnRamp(world)));
      }
      if (!report.solved || !report.proved) {
        fail(name, report.solved
                       ? "the solution does not win when replayed"
                       : "not solved within " + std::to_string(LevelReport::kStateCap) + " states");
        // The checks that follow need a proved optimum, and a level that stops here also stays out
        // of optima and shapes.
        continue;
      }
      optima[level] = report.optimum;
      Log log;
      log.SetEcho(false);
      const std::optional<LevelChallenges> stage = LevelChallenges::Load(data, log);
      // A target equal to the optimum passes: with an optimum of 8, a target of 8 is accepted and
      // 7 fails.
      if (const auto moves = TargetOf(*stage, LevelLogros::LogrosType::MOVEMENTS);
          moves && *moves < report.optimum) {
        fail(name, "a move target of " + std::to_string(*moves) + " below the optimum");
      }
      if (stage->logros.firstLogroType == stage->logros.secondLogroType) {
        fail(name, "both challenges are of the same kind");
      }
      for (const LevelReport::Challenge& challenge : report.challenges) {
        if (!challenge.met) {
          fail(name, "the challenge " + challenge.type + " " + std::to_string(challenge.value) +
                         " cannot be met");
        }
      }
      if (stage->gem && !report.gemReachable) {
        fail(name, "the gem cannot be taken on the way to a win");
      }
      for (const LevelReport::Mechanic& mechanic : report.mechanics) {
        if (!mechanic.used) {
          fail(name, "does not need " + mechanic.name + " (" + mechanic.why + ")");
        }
      }
      // Missing either floor is enough to fail: 12 moves with 9 dead ends is refused, 5 moves with
      // 10 passes.
      if (level >= kFloorFrom &&
          (report.optimum < kFloorMoves || report.deadEnds < kFloorDeadEnds)) {
        fail(name, "below the difficulty floor of " + std::to_string(kFloorMoves) + " moves and " +
                       std::to_string(kFloorDeadEnds) + " dead ends");
      }
      for (const std::string& misfit : ScreenFit::Misfits(*text, stage)) {
        fail(name, misfit);
      }
      // A piece may hide at the start only where turning the view is the idea. The probe
      // looks at one point of each piece, so a piece half in sight is told, not failed.
      if (std::find(mechanics.begin(), mechanics.end(), "teleport-view") == mechanics.end()) {
        for (const std::string& hidden : ScreenFit::Hidden(*text, stage)) {
          out << "note " << name << ": " << hidden << "\n";
        }
      }
      // emplace leaves an existing entry alone, so same->second is the first level with this
      // shape, which may be of another world.
      const auto [same, fresh] = shapes.emplace(ShapeKey(*text), name);
      if (!fresh) {
        fail(name, "the same stage as " + same->second);
      }
    }
    // The world's difficulty rises: its last six levels take more moves than its first six.
    double first = 0.0, last = 0.0;
    int firstCount = 0, lastCount = 0;
    for (const auto& [level, moves] : optima) {
      if (level <= 6) {
        first += moves;
        ++firstCount;
      } else if (level >= 19) {
        last += moves;
        ++lastCount;
      }
    }
    // Both counts are 6, so comparing the sums is comparing the means: 30 against 36 moves is 5
    // against 6. A run limited to some levels, or with one of these unsolved, skips the test;
    // equal means fail.
    if (firstCount == 6 && lastCount == 6 && last <= first) {
      fail(world, "the mean optimum of levels 19 to 24 is not above that of levels 1 to 6");
    }
  }
  out << (fail.count == 0 ? "every check passed" : std::to_string(fail.count) + " failures")
      << "\n";
  return fail.count == 0 ? 0 : 1;
}

}  // namespace jelly
