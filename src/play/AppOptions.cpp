/*
 * Turns the command line into an AppOptions, or into an error text, from one table of rules. Each
 * rule carries its help, the number of values it takes and a function that checks and stores them.
 * ParseAppOptions first lets the data folder option be taken out, then walks the remaining words,
 * looks up each option's rule and hands it its values. What depends on several options at once
 * waits for CheckCombination after the last word, so those checks do not depend on the order
 * typed. AppHelp reads the same table, so a new rule is parsed and described together.
 */
#include "play/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/CommandLineHelp.h"
#include "platform/DataFolder.h"

namespace jelly {

namespace {

// The whole text must be the number. "12" gives 12; "12a" stops before its end, "" has no digits,
// "0" and "-3" are below 1, and a number too large for an int sets ec, so all of these give
// nullopt. A leading space or plus sign is refused too, as from_chars skips neither.
std::optional<int> PositiveInteger(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

// The largest window side --window takes, in pixels.
constexpr int kMaxWindowSide = 16384;

// "1280x720": both at least 1.
std::optional<glm::ivec2> WindowSize(const std::string& text) {
  // Splits at the first x: "1280x720" gives "1280" and "720". A second x stays in the height, so
  // "1280x720x2" fails there, and a missing side is an empty text, which PositiveInteger refuses.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) {
    return std::nullopt;
  }
  const auto width = PositiveInteger(text.substr(0, x));
  const auto height = PositiveInteger(text.substr(x + 1));
  if (!width || !height || *width > kMaxWindowSide || *height > kMaxWindowSide) {
    return std::nullopt;
  }
  return glm::ivec2(*width, *height);
}

// Takes signs, fractions and exponents ("-90", "22.5", "1e2") and does not wrap the angle, so 720
// stays 720. The finite test is needed because from_chars also reads "inf" and "nan" as valid
// floats.
std::optional<float> Degrees(const std::string& text) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// An option with its values: how many it takes, their names and what the option does for the
// help, and what it does with them. An error text comes back when a value is refused.
struct OptionRule {
  CommandLineHelp::Option help;
  // apply reads this many strings from its pointer without checking, so the count must match what
  // the function uses; the parser makes sure that they are there.
  std::size_t values;
  std::function<std::optional<std::string>(AppOptions&, const std::string*)> apply;
};

// Play counts as no mode chosen yet, so the first mode option wins and a further one is refused,
// even the same one given twice.
std::optional<std::string> SetMode(AppOptions& options, AppOptions::Mode mode) {
  if (options.mode != AppOptions::Mode::Play) {
    return std::string(
        "--headless, --import-level, --export-level and --analytics-report exclude one another");
  }
  options.mode = mode;
  return std::nullopt;
}

// An option taking one path.
OptionRule PathOption(CommandLineHelp::Option help,
                      std::optional<std::filesystem::path> AppOptions::*member) {
  // Works for any path option through the pointer to its member. The path is not checked here, and
  // an option given twice keeps the last value: "--input a --input b" leaves b.
  return {help, 1, [member](AppOptions& o, const std::string* v) -> std::optional<std::string> {
            o.*member = v[0];
            return std::nullopt;
          }};
}

// A switch can only turn its member on; it takes no value, so the word after it is read as the
// next option.
OptionRule Switch(CommandLineHelp::Option help, bool AppOptions::*member) {
  return {help, 0, [member](AppOptions& o, const std::string*) -> std::optional<std::string> {
            o.*member = true;
            return std::nullopt;
          }};
}

// In the order the help lists them.
const std::vector<OptionRule>& Rules() {
  using Mode = AppOptions::Mode;
  // Built on the first call and kept until the program ends, so the pointers FindRule returns into
  // it stay valid.
  static const std::vector<OptionRule> rules{
      PathOption({"--level-text", "FILE",
                  "Plays the level text in FILE instead of the game's screens (in a window, for "
                  "a screenshot or headless). An empty text or a stage with no player is "
                  "refused."},
                 &AppOptions::levelText),
      {{"--scene", "NAME",
        "Starts in the screen NAME (Menu, WorldSelectionIce, icelevels_3, mainmenu_credits...) "
        "instead of the splash and the main menu; a screenshot waits for its fade to end."},
       1,
       [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
         // An empty name would still count as a scene given in CheckCombination, so it is stopped
         // here.
         if (v[0].empty()) {
           return std::string("--scene needs a scene name");
         }
         o.scene = v[0];
         return std::nullopt;
       }},
      PathOption({"--screenshot", "FILE.png",
                  "Draws offscreen, with no window and no display needed, and writes the last "
                  "frame drawn to FILE.png."},
                 &AppOptions::screenshot),
      {{"--frames", "N", "Stops after N frames (a screenshot draws 1 unless told)."},
       1,
       [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
         // Stored before it is tested: on a refusal the member is left empty, and the parser drops
         // the whole set of options anyway.
         o.frames = PositiveInteger(v[0]);
         if (!o.frames) {
           return "--frames needs a whole number of at least 1, not \"" + v[0] + "\"";
         }
         return std::nullopt;
       }},
      {{"--yaw", "DEG", "Turns the view to DEG degrees before the first frame."},
       1,
       [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
         o.yaw = Degrees(v[0]);
         if (!o.yaw) {
           return "--yaw needs an angle in degrees, not \"" + v[0] + "\"";
         }
         return std::nullopt;
       }},
      Switch({"--stats", "", "Prints the draw calls and triangles of every frame."},
             &AppOptions::stats),
      Switch({"--developer", "",
              "Brings the developer cheats panel in: F12 opens it (unlock every level, +1 "
              "energy, reset the progress) with the frame's draw calls and time."},
             &AppOptions::developer),
      {{"--language", "NAME",
        "Shows the game's texts in NAME (English, Catala or Espanol) and keeps it as the "
        "player's choice."},
       1,
       [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
         // The match is exact, capitals included: "english" is refused.
         if (v[0] != "English" && v[0] != "Catala" && v[0] != "Espanol") {
           return "--language needs English, Catala or Espanol, not \"" + v[0] + "\"";
         }
         o.language = v[0];
         return std::nullopt;
       }},
      {{"--window", "WxH",
        "The window's (or the screenshot's) size in pixels, 1280x720 unless told."},
       1,
       [](AppOptions& o, const std::string* v) -> std::optional<std::string> {
         o.windowSize = WindowSize(v[0]);
         if (!o.windowSize) {
           return "--window needs a size such as 1280x720, not \"" + v[0] + "\"";
         }
         return std::nullopt;
       }},
      {{"--headless", "",
        "Plays the level of --level-text (or the screen of --scene) with no window, no GL and "
        "no sound card, at 1/60 s a "
        "frame, driven by the --input script."},
       0,
       [](AppOptions& o, const std::string*) { return SetMode(o, Mode::Headless); }},
      PathOption({"--input", "SCRIPT",
                  "The commands to play, one a line (swipe, swipe-screen, tap, rotate, wait, "
                  "tap-ui, back, key, stick); see the README. Headless, or with --screenshot, "
                  "which then shows the screen the script leaves."},
                 &AppOptions::inputScript),
      PathOption({"--challenges", "FILE",
                  "The level's stage data (challenges, gem, camera size): headless, the report "
                  "then holds the stars; in a window the gem and the camera size show."},
                 &AppOptions::challenges),
      PathOption({"--audio-capture", "FILE.wav",
                  "Headless: mixes the run's sound (no sound card needed) and writes it to "
                  "FILE.wav."},
                 &AppOptions::audioCapture),
      Switch({"--report", "", "Headless: prints the stage and counters at the end as JSON."},
             &AppOptions::report),
      {{"--import-level", "FILE NAME",
        "Stores the level text in FILE as the user level NAME, with its thumbnail."},
       2,
       [](AppOptions& o, const std::string* v) {
         // The file comes first here, the name second; --export-level takes them the other way
         // round.
         o.levelFile = v[0];
         o.levelName = v[1];
         return SetMode(o, Mode::ImportLevel);
       }},
      {{"--export-level", "NAME FILE", "Writes the stored user level NAME's text to FILE."},
       2,
       [](AppOptions& o, const std::string* v) {
         o.levelName = v[0];
         o.levelFile = v[1];
         return SetMode(o, Mode::ExportLevel);
       }},
      {{"--analytics-report", "",
        "Summarises the play statistics kept in the data folder, level by level: starts, "
        "completions, quits, mean restarts and mean time to complete."},
       0,
       [](AppOptions& o, const std::string*) { return SetMode(o, Mode::AnalyticsReport); }},
  };
  return rules;
}

// Matches the full name only, so "--frames=10" finds no rule and is reported as unknown. Null
// means no such option.
const OptionRule* FindRule(std::string_view name) {
  const auto found = std::find_if(Rules().begin(), Rules().end(), [name](const OptionRule& rule) {
    return rule.help.name == name;
  });
  return found != Rules().end() ? &*found : nullptr;
}

// The combinations that make no sense, or nullopt.
std::optional<std::string> CheckCombination(const AppOptions& o) {
  using Mode = AppOptions::Mode;
  // Counts the analytics report too, though it names no level file, because the same limits apply
  // to it.
  const bool levelFileMode =
      o.mode == Mode::ImportLevel || o.mode == Mode::ExportLevel || o.mode == Mode::AnalyticsReport;
  // These tests ask whether an option was given, not what it holds: "--window 1280x720" is refused
  // here although it names the usual size.
  if (levelFileMode && (o.levelText || o.inputScript || o.challenges || o.report || o.screenshot ||
                        o.frames || o.audioCapture || o.windowSize)) {
    return std::string(
        "--import-level, --export-level and --analytics-report take only --data-dir besides");
  }
  // Past this point at most one of the two is set, which the later checks build on.
  if (o.levelText && o.scene) {
    return std::string("--level-text and --scene exclude one another");
  }
  if (levelFileMode && o.scene) {
    return std::string(
        "--import-level, --export-level and --analytics-report take only --data-dir besides");
  }
  // With the check above, a headless run has exactly one thing to play: a level text or a scene.
  if (o.mode == Mode::Headless && !o.levelText && !o.scene) {
    return std::string("--headless needs --level-text FILE or --scene NAME");
  }
  if (o.mode == Mode::Headless && (o.screenshot || o.frames || o.windowSize)) {
    return std::string("--headless draws nothing: no --screenshot, --frames or --window");
  }
  if (o.scene && o.yaw) {
    return std::string("--yaw turns the view of --level-text, not of a scene");
  }
  // The level file modes were already refused with either option, so whatever passes here with one
  // of them is headless.
  if (o.mode == Mode::Play && (o.report || o.audioCapture)) {
    return std::string("--report and --audio-capture need --headless");
  }
  // Comes before the screenshot rule below, so a lone --input is first told that it has nothing to
  // play.
  if (o.mode == Mode::Play && o.inputScript && !o.levelText && !o.scene) {
    return std::string("--input needs --level-text FILE or --scene NAME");
  }
  // The script decides when the picture is drawn, so a frame count has no place beside it.
  // "--level-text a --input b --screenshot c.png" passes; adding "--frames 5" does not. Headless
  // runs skip this check, so --yaw may go with a script there.
  if (o.mode == Mode::Play && o.inputScript && (!o.screenshot || o.frames || o.yaw)) {
    return std::string(
        "--input in a window takes --screenshot (drawn once the script has run), and no "
        "--frames or --yaw");
  }
  // Applies to headless and window runs alike: a scene with --challenges ends here.
  if (o.challenges && !o.levelText) {
    return std::string("--challenges needs --level-text FILE");
  }
  return std::nullopt;
}

}  // namespace

// Takes args by value because the data folder option is removed from the list. error is written
// only when the result is nullopt.
std::optional<AppOptions> ParseAppOptions(std::vector<std::string> args, Log& log,
                                          std::string& error) {
  AppOptions options;
  const std::size_t given = args.size();
  options.dataDir = TakeDataDirArgument(args, log);
  // A changed size is the sign that --data-dir was there. Without it an empty dataDir is no error;
  // with it a missing or empty folder is.
  if (args.size() != given && (!options.dataDir || options.dataDir->empty())) {
    error = "--data-dir needs a folder";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionRule* rule = FindRule(arg);
    if (rule == nullptr) {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
    const std::size_t values = rule->values;
    // i is below the size, so the unsigned subtraction cannot wrap. For "--import-level a.txt"
    // alone it gives 2 - 0 - 1 = 1, less than the 2 values needed.
    if (args.size() - i - 1 < values) {
      error =
          arg + (values == 1 ? " needs a value" : " needs " + std::to_string(values) + " values");
      return std::nullopt;
    }
    // Values are passed on as they stand, even when they begin with a dash, which is what lets
    // "--yaw -90" work. For a last option without values the pointer is one past the end, which is
    // allowed as long as apply does not read it.
    if (auto refused = rule->apply(options, args.data() + i + 1)) {
      error = *refused;
      return std::nullopt;
    }
    // Skips the values, and the loop's own step then skips the option: from i = 0 with 2 values
    // the next word read is at 3.
    i += values;
  }
  if (auto refused = CheckCombination(options)) {
    error = *refused;
    return std::nullopt;
  }
  return options;
}

std::string AppHelp() {
  std::vector<CommandLineHelp::Option> options;
  for (const OptionRule& rule : Rules()) {
    options.push_back(rule.help);
  }
  // Added by hand because it has no rule: it is taken out of the arguments before the table is
  // consulted.
  options.push_back({"--data-dir", "DIR",
                     "The data folder: the player's levels, progress and settings (else "
                     "JELLYSLIDE_DATA_DIR, else ~/.local/share/jellyslide/)."});
  return CommandLineHelp::Text(
      kUsage,
      "Jellyslide, a 3D sliding puzzle: swipe the jelly blob across small stages of cubes. With "
      "no options it opens the game in a window. Exit codes: 0 done, 1 a failure logged, 2 "
      "bad input or no display.",
      options);
}

}  // namespace jelly
