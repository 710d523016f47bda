// What the interface costs a frame: layout and draw submission of a busy screen of 60 widgets
// and 40 texts (one of them a running clock that changes every frame), on one core. The goal is
// under 0.5 ms a frame; the program exits 1 above it, or when the screen draws nothing. A quick
// run makes 100 frames and leaves the goal to the full run.
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchOptions.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace jelly;
using namespace jelly::ui;

constexpr double kGoalMicroseconds = 500.0;
constexpr int kFrames = 3000;
constexpr int kQuickFrames = 100;

// A level-select-like screen: a title, a grid of 60 framed buttons (36 with a label), and
// captions around it.
Text& BuildScreen(World& world) {
  RectTransform& canvas = Widgets::RectOf(Widgets::CreateCanvas(world, "Canvas").gameObject());
  Widgets::CreateImage(canvas, "Background", "", {0.56f, 0.76f, 0.86f, 1.0f});
  RectTransform& grid = Widgets::CreateElement(canvas, "Grid");
  grid.SetAnchors({0.05f, 0.1f}, {0.95f, 0.8f});
  FlowLayout& flow = grid.gameObject().AddComponent<FlowLayout>();
  flow.spacing = glm::vec2(12.0f);
  for (int i = 0; i < 60; ++i) {
    const bool labelled = i < 36;
    Button& b = Widgets::CreateButton(grid, "Level" + std::to_string(i), "frame_circle",
                                      {0.12f, 0.43f, 0.5f, 1.0f},
                                      labelled ? std::to_string(i + 1) : std::string());
    Widgets::RectOf(b.gameObject()).SetSizeDelta({88.0f, 88.0f});
  }
  Text* clock = nullptr;
  for (int i = 0; i < 4; ++i) {
    Text& t = Widgets::CreateText(canvas, "Caption" + std::to_string(i),
                                  "Estrelles: 12 / 72 · ¡Nivell completat!", 22.0f,
                                  {0.18f, 0.23f, 0.29f, 1.0f});
    RectTransform& r = Widgets::RectOf(t.gameObject());
    r.SetAnchors({0.05f, 0.84f + 0.03f * static_cast<float>(i % 2)},
                 {0.5f, 0.87f + 0.03f * static_cast<float>(i % 2)});
    clock = &t;
  }
  clock->tabularDigits = true;
  return *clock;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "ui",
      "Times the layout and draw submission of a busy interface screen (60 widgets, 40 texts) a "
      "frame, over 3,000 frames (100 in a quick run), against the goal of 0.5 ms.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  const int frames = options->quick ? kQuickFrames : kFrames;
  World world;
  world.log().SetEcho(false);
  world.SetScreenSize({1280, 720});
  Text& clock = BuildScreen(world);
  UiSystem& ui = UiSystem::Of(world);
  for (int i = 0; i < 10; ++i) {
    ui.BuildDrawList();
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::size_t batches = 0;
  for (int frame = 0; frame < frames; ++frame) {
    clock.text = std::to_string(frame / 60) + ":" + std::to_string(frame % 60);
    batches = ui.BuildDrawList().batches.size();
  }
  const double us =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
  int texts = 0;
  for (const LayoutNode& node : ui.nodes()) {
    texts += dynamic_cast<const Text*>(node.graphic) != nullptr ? 1 : 0;
  }
  std::printf("interface frame: %.1f us (goal %.0f us), %zu nodes, %d texts, %zu batches\n", us,
              kGoalMicroseconds, ui.nodes().size(), texts, batches);
  const bool drawn = batches > 0;
  std::printf("check: the screen draws: %s\n", drawn ? "ok" : "FAILED");
  const bool fast = us <= kGoalMicroseconds;
  std::printf("goal: under %.0f us a frame: %s\n", kGoalMicroseconds,
              options->quick ? "not judged in a quick run" : (fast ? "ok" : "FAILED"));
  return drawn && (options->quick || fast) ? 0 : 1;
}
