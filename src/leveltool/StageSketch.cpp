/*
 * Turns a stage drawn as text into level records, and back into text. Parse keeps each cell as a
 * height and its raw marks, after ReadMarks has accepted them; LevelText runs the same ReadMarks
 * again to know what to build, so a new mark has to be taught to ReadMarks and then given a record
 * in LevelText. Rows are stored near row first while the text starts with the far row, so Parse
 * reverses them and Text walks them backwards. The ground name chooses the block and ramp
 * templates from one table, which SetGround, RampOf and LevelText all look up.
 */
#include "leveltool/StageSketch.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace jelly {

namespace {

// The rotation about y that points an arrow, or raises a ramp, towards a direction sign: both
// face their local back.
std::optional<int> YawOf(char sign) {
  switch (sign) {
    case '^':
      return 180;
    case '>':
      return 270;
    case 'v':
      return 0;
    case '<':
      return 90;
    default:
      // ReadMarks leans on this: a mark that is no other letter is tried as an arrow, and nullopt
      // here makes it an unknown mark.
      return std::nullopt;
  }
}

// Each world's ground and ramps have their own look, and the ice world's ground holds snow.
struct Ground {
  std::string_view name, block, ramp;
};
constexpr Ground kGrounds[] = {
    {"forest", "Prefabs/Editor/Ground_Forest", "Prefabs/Editor/Ramp_Forest"},
    {"ice", "Prefabs/Editor/Ground_Ice", "Prefabs/Editor/Ramp_Ice"},
    {"desert", "Prefabs/Editor/Ground_Desert", "Prefabs/Editor/Ramp_Desert"},
};

const Ground* GroundNamed(std::string_view name) {
  // The match is exact, case included. The pointer returned leads into the static table, so it
  // stays valid for the whole run.
  const auto found = std::find_if(std::begin(kGrounds), std::end(kGrounds),
                                  [&](const Ground& g) { return g.name == name; });
  return found == std::end(kGrounds) ? nullptr : found;
}

// The rotation about y that fires a laser towards a direction sign: it fires along its local
// forward.
std::optional<int> LaserYawOf(char sign) {
  const std::optional<int> yaw = YawOf(sign);
  // Half a turn from the arrow's yaw, wrapped to stay below 360: '^' gives 180 + 180 = 360, so 0,
  // and '>' gives 270 + 180 = 450, so 90.
  return yaw ? std::optional<int>((*yaw + 180) % 360) : std::nullopt;
}

std::string Vec(int x, int y, int z) {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

// What a cell's marks say, read once.
struct Marks {
  bool player = false, coop = false, goal = false, coopGoal = false, gem = false;
  bool teleport = false, door = false, button = false, switchButton = false;
  bool spikes = false, stalactite = false, ceiling = false;
  bool sand = false, desertDoor = false, timerButton = false, desertSpikes = false;
  bool controller = false;
  int iceCubes = 0;
  // The lasers stacked on the cell, the lowest first: the yaw and whether it fires both ways.
  std::vector<std::pair<int, bool>> lasers;
  std::optional<int> arrowYaw;
  std::optional<int> rampYaw;
  // 0 stands for no elevator, which is how ReadMarks and LevelText test for one.
  int elevatorRise = 0;
  int colour = 0;
};

// Walks the marks once, with i stepping over the argument of a mark that takes one, then checks
// that the marks found can share a cell. On nullopt `error` holds the reason without the cell or
// line, which Parse puts in front.
std::optional<Marks> ReadMarks(std::string_view marks, std::string& error) {
  Marks m;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const char c = marks[i];
    const bool more = i + 1 < marks.size();
    // At the end of the marks this is '\0', which is neither a direction nor a digit, so a mark
    // that lacks its argument fails the same check as one with a wrong argument.
    const char next = more ? marks[i + 1] : '\0';
    switch (c) {
      case 'P':
        m.player = true;
        break;
      case 'Q':
        m.coop = true;
        break;
      case 'G':
        m.goal = true;
        break;
      case 'H':
        m.coopGoal = true;
        break;
      case '*':
        m.gem = true;
        break;
      case 'T':
        m.teleport = true;
        break;
      case 'D':
        m.door = true;
        break;
      case 'B':
        m.button = true;
        break;
      case 'S':
        m.switchButton = true;
        break;
      case 'I':
        ++m.iceCubes;
        break;
      case 'X':
        m.spikes = true;
        break;
      case 'A':
        m.stalactite = true;
        break;
      case '=':
        m.ceiling = true;
        break;
      case 's':
        m.sand = true;
        break;
      case 'd':
        m.desertDoor = true;
        break;
      case 'b':
        m.timerButton = true;
        break;
      case 'x':
        m.desertSpikes = true;
        break;
      case 'M':
        m.controller = true;
        break;
      case 'L':
      case 'W': {
        const std::optional<int> yaw = LaserYawOf(next);
        if (!yaw) {
          error = "a laser needs a direction (^ > v <)";
          return std::nullopt;
        }
        // Lasers are kept in the order written, and LevelText stacks them in that order from the
        // bottom up.
        m.lasers.emplace_back(*yaw, c == 'W');
        // Steps over the direction, which would otherwise be read again as an arrow on the cell.
        ++i;
        break;
      }
      case 'r':
        if (!(m.rampYaw = YawOf(next))) {
          error = "a ramp needs a direction (^ > v <)";
          return std::nullopt;
        }
        ++i;
        break;
      case 'E':
      case '#':
        // One check serves both marks, with the upper bound chosen by the letter: a '7' is a fine
        // rise after 'E' but is refused after '#'.
        if (next < '0' || next > (c == 'E' ? '9' : '4')) {
          error = c == 'E' ? "an elevator needs its rise (1 to 9)" : "a colour is 0 to 4";
          return std::nullopt;
        }
        (c == 'E' ? m.elevatorRise : m.colour) = next - '0';
        ++i;
        break;
      default:
        // What is left must be an arrow, which is its own direction and takes no argument, so i
        // does not move here.
        if (!(m.arrowYaw = YawOf(c))) {
          error = std::string("unknown mark '") + c + "'";
          return std::nullopt;
        }
    }
  }
  // Counts the marks that replace the column's top block, since LevelText can put one block there.
  // "3TD" counts two and is refused.
  const int tops = (m.teleport ? 1 : 0) + (m.door ? 1 : 0) + (m.elevatorRise > 0 ? 1 : 0) +
                   (m.sand ? 1 : 0) + (m.desertDoor ? 1 : 0);
  // Counts what would stand at the same spot. A stack of lasers counts once however high it is,
  // while the gem, ice cubes, stalactite and ceiling are left out, so "2IP*" passes and "2PG" does
  // not.
  const int ons = (m.player ? 1 : 0) + (m.coop ? 1 : 0) + (m.goal ? 1 : 0) + (m.coopGoal ? 1 : 0) +
                  (m.arrowYaw ? 1 : 0) + (m.rampYaw ? 1 : 0) + (m.button ? 1 : 0) +
                  (m.switchButton ? 1 : 0) + (m.spikes ? 1 : 0) + (m.timerButton ? 1 : 0) +
                  (m.desertSpikes ? 1 : 0) + (m.lasers.empty() ? 0 : 1);
  if (tops > 1 || ons > 1) {
    error = "one top block and one thing on it at most";
    return std::nullopt;
  }
  // Tested after the loop, so it does not matter whether M is written before or after its lasers.
  if (m.controller && m.lasers.empty()) {
    error = "a laser controller stands on a laser";
    return std::nullopt;
  }
  // The door is placed at y = height, just where a thing on top would go.
  if (m.desertDoor && ons > 0) {
    error = "nothing stands on a desert door";
    return std::nullopt;
  }
  return m;
}

}  // namespace

StageSketch StageSketch::Blank(int width, int depth, int height) {
  StageSketch sketch;
  sketch.width_ = width;
  // Both sizes must not be negative: the cast would turn a negative one into a huge count.
  sketch.rows_.assign(static_cast<std::size_t>(depth),
                      std::vector<Cell>(static_cast<std::size_t>(width), Cell{height, ""}));
  return sketch;
}

std::optional<std::string_view> StageSketch::RampOf(std::string_view world) {
  const Ground* ground = GroundNamed(world);
  // The view points at a string literal in the table, so the caller may keep it.
  return ground ? std::optional<std::string_view>(ground->ramp) : std::nullopt;
}

bool StageSketch::SetGround(std::string_view name) {
  if (!GroundNamed(name)) {
    return false;
  }
  // Stored only after the check, so ground_ always names a table entry and LevelText can
  // dereference its lookup without a test.
  ground_ = name;
  return true;
}

std::optional<StageSketch> StageSketch::Parse(std::string_view text, std::string& error) {
  StageSketch sketch;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The blank test comes first, so front() is never called on an empty line. '#' starts a
    // comment only as the very first character; inside a cell it is the colour mark.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line.front() == '#') {
      continue;
    }
    // A ground line may stand anywhere among the rows, and the last one wins, as the ground
    // applies to the whole stage.
    if (line.starts_with("ground ")) {
      std::istringstream words(line.substr(7));
      std::string name;
      words >> name;
      // With nothing after "ground " the name stays empty, which no entry matches, so it is
      // reported like a wrong name.
      if (!sketch.SetGround(name)) {
        error = "line " + std::to_string(number) + ": the ground is forest, ice or desert";
        return std::nullopt;
      }
      continue;
    }
    std::istringstream cells(line);
    std::vector<Cell> row;
    // Extraction splits on any whitespace, so several spaces, tabs or a trailing '\r' add no
    // cells.
    for (std::string token; cells >> token;) {
      Cell cell;
      if (token != ".") {
        if (token[0] < '1' || token[0] > '9') {
          error = "line " + std::to_string(number) + ": \"" + token + "\" needs a height first";
          return std::nullopt;
        }
        // "3#2D" becomes height 3 with the marks "#2D".
        cell = {token[0] - '0', token.substr(1)};
        // Only whether the marks can be read matters here; the result is dropped and the cell
        // keeps the text, which Text can then write back unchanged.
        if (!ReadMarks(cell.marks, error)) {
          error = "line " + std::to_string(number) + ": \"" + token + "\": " + error;
          return std::nullopt;
        }
      }
      row.push_back(cell);
    }
    // The widest row sets the width; shorter ones are filled up after the loop, once it is known.
    sketch.width_ = std::max(sketch.width_, static_cast<int>(row.size()));
    sketch.rows_.push_back(std::move(row));
  }
  if (sketch.rows_.empty()) {
    error = "no rows";
    return std::nullopt;
  }
  // The last line read is the near row, which has to be z 0.
  std::reverse(sketch.rows_.begin(), sketch.rows_.end());
  for (auto& row : sketch.rows_) {
    // Fills short rows on the right with cells of height 0, so at() is valid for every x below the
    // width.
    row.resize(static_cast<std::size_t>(sketch.width_));
  }
  return sketch;
}

std::string StageSketch::LevelText() const {
  std::vector<std::string> records;
  std::vector<std::string> pieces;
  std::string error;
  const Ground& ground = *GroundNamed(ground_);
  const std::string groundRecord = std::string(ground.block) + "%TRANSLATE,";
  for (int z = 0; z < depth(); ++z) {
    for (int x = 0; x < width_; ++x) {
      const Cell& cell = at(x, z);
      if (cell.height == 0) {
        continue;
      }
      // Parse has checked its cells, but at() lets a caller write any marks. Marks that cannot be
      // read count as none here, leaving a plain ground column, and the message is not used.
      const Marks m = ReadMarks(cell.marks, error).value_or(Marks{});
      const int top = cell.height - 1;
      const bool special = m.teleport || m.door || m.elevatorRise > 0 || m.sand || m.desertDoor;
      // A special top block takes the place of the highest ground block: "3" puts ground at y 0, 1
      // and 2, while "3T" puts ground at 0 and 1 and the teleport at 2.
      for (int y = 0; y < (special ? top : cell.height); ++y) {
        records.push_back(groundRecord + Vec(x, y, z) + "/ROTATION,0,0,0/PARENT,GroundContainer");
      }
      const std::string id = "/ID," + std::to_string(m.colour);
      if (m.teleport) {
        records.push_back("Prefabs/Editor/Teleport%TRANSLATE," + Vec(x, top, z) +
                          "/ROTATION,0,0,0");
      } else if (m.door) {
        records.push_back("Prefabs/Editor/StoneDoor%TRANSLATE," + Vec(x, top, z) +
                          "/ROTATION,0,0,0/PARENT,StoneButtonsContainer" + id);
      } else if (m.elevatorRise > 0) {
        // The block starts as the column's top and ends its rise higher: "3E2" goes from y 2 to y
        // 4.
        records.push_back("Prefabs/Editor/MobileCube%TRANSLATE," + Vec(x, top, z) +
                          "/ROTATION,0,0,0/PARENT,MobileCubesContainer/ORIGIN," + Vec(x, top, z) +
                          "/END," + Vec(x, top + m.elevatorRise, z) + id);
      } else if (m.sand) {
        records.push_back("Prefabs/Editor/SandCube%TRANSLATE," + Vec(x, top, z) +
                          "/ROTATION,0,0,0");
      } else if (m.desertDoor) {
        // It stands a cell above the floor it makes, and sinks into it when it opens.
        records.push_back("Prefabs/Editor/Desert_Door%TRANSLATE," + Vec(x, cell.height, z) +
                          "/ROTATION,0,0,0/PARENT,StoneButtonsContainer" + id);
      }
      if (m.spikes) {
        records.push_back("Prefabs/Editor/SpikesEditor%TRANSLATE," + Vec(x, cell.height, z) +
                          "/ROTATION,0,0,0");
      }
      if (m.stalactite) {
        // It hangs under a block of ceiling just above the jelly's head: with nothing above, a
        // stalactite waits far out of sight.
        records.push_back("Prefabs/Editor/StalactiteCube%TRANSLATE," + Vec(x, cell.height + 1, z) +
                          "/ROTATION,0,0,0");
      }
      if (m.stalactite || m.ceiling) {
        // A stalactite takes the cell a lone ceiling block would have, so the block moves up one:
        // "2=" puts it at y 3, "2A" puts the stalactite at 3 and the block at 4. With both marks
        // there is still one block.
        const int above = cell.height + (m.stalactite ? 2 : 1);
        records.push_back(groundRecord + Vec(x, above, z) +
                          "/ROTATION,0,0,0/PARENT,GroundContainer");
      }
      // The cubes fill the cells from y = height up: "2IIP" has cubes at 2 and 3 and the player at
      // 4.
      for (int k = 0; k < m.iceCubes; ++k) {
        records.push_back("Prefabs/Editor/IceCube%TRANSLATE," + Vec(x, cell.height + k, z) +
                          "/ROTATION,0,0,0");
      }
      // What stands on the cell stands on its ice cubes, when it has some.
      const std::string on = Vec(x, cell.height + m.iceCubes, z);
      if (m.rampYaw) {
        records.push_back(std::string(ground.ramp) + "%TRANSLATE," + on + "/ROTATION,0," +
                          std::to_string(*m.rampYaw) + ",0/PARENT,RampContainer");
      }
      if (m.arrowYaw) {
        records.push_back("Prefabs/Editor/DirectionalCube%TRANSLATE," + on + "/ROTATION,0," +
                          std::to_string(*m.arrowYaw) + ",0");
      }
      if (m.button || m.switchButton) {
        records.push_back(std::string("Prefabs/Editor/") + (m.button ? "Button" : "ButtonSwitch") +
                          "%TRANSLATE," + on + "/ROTATION,0,0,0/PARENT,StoneButtonsContainer" + id);
      }
      if (m.timerButton) {
        records.push_back("Prefabs/Editor/Desert_Button%TRANSLATE," + on +
                          "/ROTATION,0,0,0/PARENT,StoneButtonsContainer" + id);
      }
      if (m.desertSpikes) {
        records.push_back("Prefabs/Editor/Desert_Spikes%TRANSLATE," + on + "/ROTATION,0,0,0");
      }
      // Climbs one cell per laser and ends just above the last, where the controller goes:
      // "2L^W>M" has lasers at 2 and 3 and the controller at 4.
      int level = cell.height + m.iceCubes;
      for (const auto& [yaw, both] : m.lasers) {
        records.push_back(std::string("Prefabs/Editor/") + (both ? "LaserX2" : "Laser") +
                          "%TRANSLATE," + Vec(x, level++, z) + "/ROTATION,0," +
                          std::to_string(yaw) + ",0");
      }
      if (m.controller) {
        records.push_back("Prefabs/Editor/MubbleLaser%TRANSLATE," + Vec(x, level, z) +
                          "/ROTATION,0,0,0");
      }
      if (m.goal || m.coopGoal) {
        records.push_back(std::string("Prefabs/Editor/") + (m.goal ? "GoalCube" : "GoalCubeCoop") +
                          "%TRANSLATE," + on + "/ROTATION,0,0,0");
      }
      if (m.player || m.coop) {
        // Held back from `records` until every cell has been visited.
        pieces.push_back(std::string("Prefabs/Editor/") +
                         (m.player ? "PlayerContainer" : "PlayerCoop") + "%TRANSLATE," + on + "/");
      }
    }
  }
  // The pieces last, so the stage under them is built first; the first player first.
  std::sort(pieces.begin(), pieces.end(), [](const std::string& a, const std::string& b) {
    // True only when a is the first player and b is not, so two alike records compare false both
    // ways, as std::sort requires.
    return a.find("PlayerContainer") != std::string::npos &&
           b.find("PlayerContainer") == std::string::npos;
  });
  records.insert(records.end(), pieces.begin(), pieces.end());
  std::string text;
  for (const std::string& record : records) {
    // '$' goes between records, with none before the first or after the last.
    text += (text.empty() ? "" : "$") + record;
  }
  return text;
}

std::optional<glm::ivec3> StageSketch::Gem() const {
  for (int z = 0; z < depth(); ++z) {
    for (int x = 0; x < width_; ++x) {
      // A plain search is enough, as '*' is not an argument of any mark. The first gem found wins,
      // nearest row first, then lowest x. LevelText writes no record for it, so its place is had
      // from here.
      if (at(x, z).marks.find('*') != std::string::npos) {
        return glm::ivec3(x, at(x, z).height, z);
      }
    }
  }
  return std::nullopt;
}

std::string StageSketch::Text() const {
  std::string text = ground_ == "forest" ? "" : "ground " + ground_ + "\n";
  // Far row first, undoing the reversal in Parse.
  for (int z = depth() - 1; z >= 0; --z) {
    for (int x = 0; x < width_; ++x) {
      const Cell& cell = at(x, z);
      if (x > 0) {
        text.push_back(' ');
      }
      if (cell.height == 0) {
        text.push_back('.');
      } else {
        // Parse reads a single digit as the height, so a cell has to stay within 9 for this text
        // to be read back.
        text.append(std::to_string(cell.height)).append(cell.marks);
      }
    }
    text += "\n";
  }
  return text;
}

}  // namespace jelly
