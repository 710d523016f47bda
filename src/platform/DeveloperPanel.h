#pragma once

#include <functional>
#include <string>
#include <vector>

namespace jelly {

// What the developer overlay shows this frame: a titled window with one button per action and
// lines of text under them. The game fills it; the platform's overlay draws it.
struct DeveloperPanel {
  struct Action {
    std::string label;
    std::function<void()> run;
  };
  std::string title;
  std::vector<Action> actions;
  std::vector<std::string> lines;
};

}  // namespace jelly
