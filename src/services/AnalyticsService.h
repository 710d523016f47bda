#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace jelly {

using AnalyticsValue = std::variant<int, float, bool, std::string>;
// Named parameters, in the order they are sent.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// An analytics service: custom events with named parameters, and the standard level and
// advertisement events. Levels are named by their global index (1 to 144).
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void LevelStart(int levelIndex) = 0;
  virtual void LevelComplete(int levelIndex, const AnalyticsParameters& parameters) = 0;
  virtual void LevelQuit(int levelIndex, const AnalyticsParameters& parameters) = 0;
  virtual void AdStart(bool rewarded, std::string_view network) = 0;
  virtual void AdComplete(bool rewarded, std::string_view network) = 0;
};

}  // namespace jelly
