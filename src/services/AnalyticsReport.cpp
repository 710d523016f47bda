/*
 * Reads an event log with one JSON object per line and prints a summary. The constructor does all
 * the counting: events with an integer level go to that level's entry in levels_, the others to
 * overall totals. Print then derives means, world names and level numbers from those counts
 * without changing them.
 */
#include "services/AnalyticsReport.h"

#include <iomanip>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/AnalyticsController.h"

namespace jelly {

namespace {

// Indexed by world id from 0; the bound of 6 in Print must match the number of names.
constexpr const char* kWorldNames[] = {"forest",      "ice",      "desert",
                                       "forest hard", "ice hard", "desert hard"};

// The named parameter of an event when it is a number, else 0.
double Parameter(const nlohmann::json& event, const char* name) {
  const auto params = event.find("params");
  if (params == event.end() || !params->is_object()) {
    return 0.0;
  }
  const auto value = params->find(name);
  // Checking the type first means a missing or non-numeric value counts as 0 and does not throw.
  return value != params->end() && value->is_number() ? value->get<double>() : 0.0;
}

}  // namespace

double AnalyticsReport::Level::MeanResets() const {
  // Resets are added up from completed and quit runs alike, so both form the divisor. Starts are
  // left out, since a run may have no end recorded.
  const int runs = completions + quits;
  return runs > 0 ? static_cast<double>(resets) / runs : 0.0;
}

double AnalyticsReport::Level::MeanSecondsToComplete() const {
  return completions > 0 ? completeSeconds / completions : 0.0;
}

AnalyticsReport::AnalyticsReport(std::string_view fileText) {
  std::size_t start = 0;
  while (start < fileText.size()) {
    std::size_t end = fileText.find('\n', start);
    // The last line may lack a newline; start then ends up past the text and the loop stops.
    if (end == std::string_view::npos) {
      end = fileText.size();
    }
    const std::string_view line = fileText.substr(start, end - start);
    start = end + 1;
    if (line.empty()) {
      continue;
    }
    // With exceptions off, bad JSON yields a discarded value, which is not an object and so falls
    // into the unreadable count.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) {
      ++unreadable_;
      continue;
    }
    ++events_;
    const std::string name = event["event"].get<std::string>();
    const auto levelField = event.find("level");
    if (levelField != event.end() && levelField->is_number_integer()) {
      // Creates the entry on first sight, so any event with an integer level gives that level a
      // row, even if its name is not counted below.
      Level& level = levels_[levelField->get<int>()];
      if (name == "level_start") {
        ++level.starts;
      } else if (name == "level_complete") {
        ++level.completions;
        level.resets += static_cast<int>(Parameter(event, "times_reset"));
        level.completeSeconds += Parameter(event, "time_elapsed");
      } else if (name == "level_quit") {
        ++level.quits;
        level.resets += static_cast<int>(Parameter(event, "times_reset"));
      }
    } else if (name == "ad_banner_click") {
      ++bannerTaps_;
    } else if (name == "ad_start") {
      ++videosStarted_;
    } else if (name == "ad_complete" && event.value("rewarded", false)) {
      // Videos closed without a reward also arrive as ad_complete; a missing "rewarded" field is
      // read as false.
      ++videosWatched_;
    } else if (name == "unlock_world") {
      ++worldsUnlocked_;
    }
  }
}

void AnalyticsReport::Print(std::ostream& out) const {
  out << events_ << " events";
  if (unreadable_ > 0) {
    out << " (" << unreadable_ << " unreadable lines left out)";
  }
  out << "\n";
  if (levels_.empty()) {
    out << "No level played yet.\n";
  } else {
    out << "level  world        no.  starts  completions  quits  mean resets  time to complete\n";
    for (const auto& [index, level] : levels_) {
      // Indices start at 1, hence the subtraction: 24 is level 24 of world 0, 25 is level 1 of
      // world 1, and 53 is level 5 of world 2.
      const int world = (index - 1) / AnalyticsController::kLevelsPerWorld;
      // The test on index is needed as well: for index 0, -1 / 24 truncates to world 0 and would
      // pass as "forest".
      const bool known = index >= 1 && world < 6;
      // setw holds for one item, but left and right persist, so the alignment is switched back
      // after the name.
      out << std::setw(5) << index << "  " << std::left << std::setw(11)
          << (known ? kWorldNames[world] : "?") << std::right << std::setw(4)
          << (known ? std::to_string(index - world * AnalyticsController::kLevelsPerWorld) : "?")
          << std::setw(8) << level.starts << std::setw(13) << level.completions << std::setw(7)
          << level.quits << std::setw(13) << std::fixed << std::setprecision(1)
          << level.MeanResets();
      if (level.completions > 0) {
        // Still uses the fixed notation with one decimal set for the mean above. 16 columns plus "
        // s" match the 18 of the dash below.
        out << std::setw(16) << level.MeanSecondsToComplete() << " s";
      } else {
        out << std::setw(18) << "-";
      }
      out << std::defaultfloat << "\n";
    }
  }
  out << "Rewarded videos: " << videosStarted_ << " started, " << videosWatched_
      << " watched to the end. Banner taps: " << bannerTaps_
      << ". Worlds unlocked: " << worldsUnlocked_ << ".\n";
}

}  // namespace jelly
