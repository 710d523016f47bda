#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

// What the developer overlay shows this frame: a titled window with one button per action and
// lines of text under them. The game fills it; the platform's overlay draws it.
struct DeveloperPanel {
  struct Action {
    std::string label;
    std::function<void()> run;
  };
  // A screen rectangle in pixels, y growing downwards, as the window's own.
  struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };
  std::string title;
  std::vector<Action> actions;
  std::vector<std::string> lines;
  // The game's controls under the panel: it goes where it hides the least of them.
  std::vector<Area> keepClear;

  // Where the panel's top left goes on `screen`, `margin` in from its edges: the place that
  // covers the least of `keepClear`, and of places as good the nearest the bottom left corner,
  // where it stays out of a level's stage.
  glm::vec2 Place(glm::vec2 size, glm::vec2 screen, float margin) const;
};

}  // namespace jelly
