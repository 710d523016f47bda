/*
 * Turns the argument list into one options value, or into an error text and no options. The data
 * folder argument is taken out of the list first; the rest is walked left to right, each name
 * looked up in a table that says how many values follow and how to store them. The first refusal
 * ends parsing, so a half-filled value never reaches the caller. Combinations are judged after the
 * walk, which lets the options come in any order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/DataFolder.h"

namespace jelly {

namespace {

// The whole text must be the number: "12x" stops at the x, so end falls short and it is refused.
// Overflow is reported through ec, and "0" or "-3" fails the lower bound.
std::optional<int> PositiveInteger(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> Degrees(const std::string& text) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as floats without an error, so finiteness needs its own test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// An option with its values: how many it takes and what it does with them. An error text
// comes back when a value is refused.
struct OptionRule {
  std::size_t values;
  // The pointer is to the first of the option's values. A rule that takes none must not read it,
  // as it may point past the last argument.
  std::function<std::optional<std::string>(AppOptions&, const std::string*)> apply;
};

std::optional<std::string> SetMode(AppOptions& options, AppOptions::Mode mode) {
  // Play doubles as "no mode chosen yet", so a second mode option is refused even when it repeats
  // the first, as in --headless --headless.
  if (options.mode != AppOptions::Mode::Play) {
    return std::string("--headless, --import-level and --export-level exclude one another");
  }
  options.mode = mode;
  return std::nullopt;
}

// An option taking one path.
OptionRule PathOption(std::optional<std::filesystem::path> AppOptions::*member) {
  // Any text is accepted as a path, and a repeated option overwrites the earlier one.
  return {1, [member](AppOptions& o, const std::string* v) -> std::optional<std::string> {
            o.*member = v[0];
            return std::nullopt;
          }};
}

const std::map<std::string, OptionRule, std::less<>>& Rules() {
  using Mode = AppOptions::Mode;
  static const std::map<std::string, OptionRule, std::less<>> rules{
      {"--screenshot", PathOption(&AppOptions::screenshot)},
      {"--frames",
       {1,
        [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
          o.frames = PositiveInteger(v[0]);
          if (!o.frames) {
            return "--frames needs a whole number of at least 1, not \"" + v[0] + "\"";
          }
          return std::nullopt;
        }}},
      {"--yaw",
       {1,
        [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
          o.yaw = Degrees(v[0]);
          if (!o.yaw) {
            return "--yaw needs an angle in degrees, not \"" + v[0] + "\"";
          }
          return std::nullopt;
        }}},
      {"--level-text", PathOption(&AppOptions::levelText)},
      {"--input", PathOption(&AppOptions::inputScript)},
      {"--challenges", PathOption(&AppOptions::challenges)},
      {"--stats",
       {0,
        [](AppOptions& o, const std::string*) -> std::optional<std::string> {
          o.stats = true;
          return std::nullopt;
        }}},
      {"--report",
       {0,
        [](AppOptions& o, const std::string*) -> std::optional<std::string> {
          o.report = true;
          return std::nullopt;
        }}},
      {"--headless",
       {0, [](AppOptions& o, const std::string*) { return SetMode(o, Mode::Headless); }}},
      {"--import-level",
       {2,
        [](AppOptions& o, const std::string* v) {
          o.levelFile = v[0];
          o.levelName = v[1];
          return SetMode(o, Mode::ImportLevel);
        }}},
      {"--export-level",
       {2,
        [](AppOptions& o, const std::string* v) {
          o.levelName = v[0];
          o.levelFile = v[1];
          return SetMode(o, Mode::ExportLevel);
        }}},
  };
  return rules;
}

// The combinations that make no sense, or nullopt.
std::optional<std::string> CheckCombination(const AppOptions& o) {
  using Mode = AppOptions::Mode;
  const bool levelFileMode = o.mode == Mode::ImportLevel || o.mode == Mode::ExportLevel;
  if (levelFileMode &&
      (o.levelText || o.inputScript || o.challenges || o.report || o.screenshot || o.frames)) {
    return std::string("--import-level and --export-level take only --data-dir besides");
  }
  if (o.mode == Mode::Headless && !o.levelText) {
    return std::string("--headless needs --level-text FILE");
  }
  if (o.mode == Mode::Headless && (o.screenshot || o.frames)) {
    return std::string("--headless draws nothing: no --screenshot or --frames");
  }
  if (o.mode == Mode::Play && (o.inputScript || o.challenges || o.report)) {
    return std::string("--input, --challenges and --report need --headless");
  }
  return std::nullopt;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(std::vector<std::string> args, Log& log,
                                          std::string& error) {
  AppOptions options;
  const std::size_t given = args.size();
  options.dataDir = TakeDataDirArgument(args, log);
  // A changed count shows that the option was present, which tells a missing or empty folder apart
  // from an option not given at all.
  if (args.size() != given && (!options.dataDir || options.dataDir->empty())) {
    error = "--data-dir needs a folder";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto rule = Rules().find(arg);
    if (rule == Rules().end()) {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
    const std::size_t values = rule->second.values;
    // Counts what follows i: with two arguments and --import-level at 0, 2 - 0 - 1 = 1 is under 2,
    // so it is refused before apply could read beyond the list.
    if (args.size() - i - 1 < values) {
      error =
          arg + (values == 1 ? " needs a value" : " needs " + std::to_string(values) + " values");
      return std::nullopt;
    }
    if (auto refused = rule->second.apply(options, args.data() + i + 1)) {
      error = *refused;
      return std::nullopt;
    }
    // Steps over the values so that they are not looked up as option names; the loop's own
    // increment passes the option itself.
    i += values;
  }
  if (auto refused = CheckCombination(options)) {
    error = *refused;
    return std::nullopt;
  }
  return options;
}

}  // namespace jelly
