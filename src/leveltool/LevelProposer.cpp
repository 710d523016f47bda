/*
 * Makes random candidate stages from one seeded generator. Next either copies the base sketch and
 * changes a few cells, or lays random ground and then drops the blocks of the wanted mechanics,
 * the player and the goal on it. FreeCell reads the sketch as it stands, so blocks already placed
 * narrow the choice for later ones. The order of the draws belongs to the result: a draw added or
 * moved changes what a seed gives afterwards.
 */
#include "leveltool/LevelProposer.h"

#include <algorithm>

namespace jelly {

LevelProposer::LevelProposer(std::vector<std::string> mechanics, int width, int depth,
                             std::uint32_t seed)
    : mechanics_(std::move(mechanics)), width_(width), depth_(depth), random_(seed) {}

// base_ is declared before width_ and depth_, so it is already filled when they read their size
// from it; the parameter has been moved from by then.
LevelProposer::LevelProposer(StageSketch base, std::uint32_t seed)
    : base_(std::move(base)), width_(base_->width()), depth_(base_->depth()), random_(seed) {}

// Starts from the untouched base, so changes do not pile up from call to call. A draw that hits a
// marked cell is spent without a change, and a height may come out as it was, so a variant can
// equal its base.
StageSketch LevelProposer::Variant() {
  StageSketch sketch = *base_;
  const int changes = std::uniform_int_distribution<int>(1, 3)(random_);
  for (int n = 0; n < changes; ++n) {
    const glm::ivec2 c = AnyCell();
    StageSketch::Cell& cell = sketch.at(c.x, c.y);
    if (cell.marks.empty()) {
      cell.height = std::uniform_int_distribution<int>(0, 2)(random_);
    }
  }
  return sketch;
}

bool LevelProposer::Wants(const std::string& mechanic) const {
  return std::find(mechanics_.begin(), mechanics_.end(), mechanic) != mechanics_.end();
}

glm::ivec2 LevelProposer::AnyCell() {
  return {std::uniform_int_distribution<int>(0, width_ - 1)(random_),
          std::uniform_int_distribution<int>(0, depth_ - 1)(random_)};
}

// Gives up after 100 draws so that a crowded field cannot loop forever. The cell then returned may
// be a hole or already marked, and the caller's marks replace what was there.
glm::ivec2 LevelProposer::FreeCell(StageSketch const& sketch) {
  for (int tries = 0; tries < 100; ++tries) {
    const glm::ivec2 c = AnyCell();
    const StageSketch::Cell& cell = sketch.at(c.x, c.y);
    if (cell.height == 1 && cell.marks.empty()) {
      return c;
    }
  }
  return AnyCell();
}

void LevelProposer::Scatter(StageSketch& sketch, int count, const std::string& marks) {
  for (int n = 0; n < count; ++n) {
    const glm::ivec2 c = FreeCell(sketch);
    sketch.at(c.x, c.y).marks = marks;
  }
}

StageSketch LevelProposer::Next() {
  if (base_) {
    return Variant();
  }
  StageSketch sketch = StageSketch::Blank(width_, depth_, 1);
  std::uniform_real_distribution<float> chance(0.0f, 1.0f);
  // Holes and walls give the slides their stops.
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      const float roll = chance(random_);
      // Of 100 rolls about 18 make a hole, 12 a wall and 70 plain floor: 0.25 is past 0.18 but
      // under 0.3 and gives height 2.
      sketch.at(x, z).height = roll < 0.18f ? 0 : roll < 0.3f ? 2 : 1;
    }
  }
  const char kSigns[] = {'^', '>', 'v', '<'};
  const auto sign = [&] { return kSigns[std::uniform_int_distribution<int>(0, 3)(random_)]; };
  if (Wants("ramp")) {
    // A raised row at the far side, reached by a ramp.
    const int far = depth_ - 1;
    // At height 2 this row fails FreeCell's test, so its normal draws keep to the lower ground.
    for (int x = 0; x < width_; ++x) {
      sketch.at(x, far).height = 2;
    }
    const glm::ivec2 foot{std::uniform_int_distribution<int>(0, width_ - 1)(random_), far - 1};
    // Sets the height as well, since the random ground may have put a hole or a wall here.
    sketch.at(foot.x, foot.y) = {1, "r^"};
  }
  if (Wants("arrow") || Wants("arrow-turn")) {
    for (int n = 0; n < 2; ++n) {
      const glm::ivec2 c = FreeCell(sketch);
      sketch.at(c.x, c.y).marks = std::string(1, sign());
    }
  }
  if (Wants("elevator")) {
    const glm::ivec2 c = FreeCell(sketch);
    sketch.at(c.x, c.y).marks.assign("E1");
  }
  if (Wants("button") || Wants("switch")) {
    const glm::ivec2 b = FreeCell(sketch);
    sketch.at(b.x, b.y).marks.assign(1, Wants("button") ? 'B' : 'S');
    const glm::ivec2 d = FreeCell(sketch);
    sketch.at(d.x, d.y).marks.assign(1, 'D');
  }
  if (Wants("teleport") || Wants("teleport-view")) {
    const glm::ivec2 a = FreeCell(sketch);
    sketch.at(a.x, a.y).marks.assign(1, 'T');
    const glm::ivec2 b = FreeCell(sketch);
    sketch.at(b.x, b.y) = {2, "T"};
  }
  // The ice world's blocks stand on its own ground.
  const bool ice =
      Wants("ice") || Wants("ice-stack") || Wants("spikes") || Wants("snow") || Wants("stalactite");
  if (ice) {
    sketch.SetGround("ice");
  }
  if (Wants("ice") || Wants("ice-stack")) {
    const int cubes = std::uniform_int_distribution<int>(1, 2)(random_);
    for (int n = 0; n < cubes; ++n) {
      const glm::ivec2 c = FreeCell(sketch);
      // Only the first cell gets the double mark, and only for "ice-stack".
      sketch.at(c.x, c.y).marks.assign(n == 0 && Wants("ice-stack") ? "II" : "I");
    }
  }
  if (Wants("spikes")) {
    const glm::ivec2 c = FreeCell(sketch);
    sketch.at(c.x, c.y).marks.assign(1, 'X');
  }
  if (Wants("stalactite")) {
    Scatter(sketch, 2, "A");
  }
  // The desert's blocks stand on its ground: sand to cross once, a laser under its controller, a
  // timer button with its door, spikes that come and go.
  if (Wants("sand") || Wants("laser") || Wants("timer") || Wants("desert-spikes")) {
    sketch.SetGround("desert");
  }
  if (Wants("sand")) {
    Scatter(sketch, std::uniform_int_distribution<int>(2, 4)(random_), "s");
  }
  if (Wants("laser")) {
    const glm::ivec2 c = FreeCell(sketch);
    sketch.at(c.x, c.y).marks = std::string("L") + sign() + "M";
  }
  if (Wants("timer")) {
    Scatter(sketch, 1, "b");
    Scatter(sketch, 1, "d");
  }
  if (Wants("desert-spikes")) {
    Scatter(sketch, 2, "x");
  }
  const glm::ivec2 player = FreeCell(sketch);
  sketch.at(player.x, player.y).marks.assign(1, 'P');
  // A ramp leads somewhere: the goal waits up on the raised row.
  const glm::ivec2 goal =
      Wants("ramp")
          ? glm::ivec2(std::uniform_int_distribution<int>(0, width_ - 1)(random_), depth_ - 1)
          : FreeCell(sketch);
  // With a ramp the goal's cell is drawn without FreeCell, whose height test would refuse the
  // raised row.
  sketch.at(goal.x, goal.y).marks.assign(1, 'G');
  if (Wants("coop")) {
    const glm::ivec2 q = FreeCell(sketch);
    sketch.at(q.x, q.y).marks.assign(1, 'Q');
    const glm::ivec2 h = FreeCell(sketch);
    sketch.at(h.x, h.y).marks.assign(1, 'H');
  }
  return sketch;
}

}  // namespace jelly
