#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

// The --help and --version texts of the game's executables, so that each prints them alike: the
// usage lines, what the program does, then every option with its values and what it does.
class CommandLineHelp {
 public:
  struct Option {
    std::string_view name;    // "--frames"
    std::string_view values;  // "N", or empty for a switch
    std::string_view what;    // one sentence or a few, wrapped to the terminal's width
  };

  // "PROGRAM VERSION".
  static std::string Version(std::string_view program);
  // The help: `options`, then --help and --version, which every executable takes.
  static std::string Text(std::string_view usage, std::string_view about,
                          std::span<const Option> options);
  // Whether the arguments are --help (or -h) or --version, wherever they stand.
  static bool AsksForHelp(const std::vector<std::string>& args);
  static bool AsksForVersion(const std::vector<std::string>& args);
  // When the arguments ask for the help (made by `help`) or the version, prints it to `out`
  // and gives the exit code, 0; else nullopt.
  static std::optional<int> Answer(const std::vector<std::string>& args, std::string_view program,
                                   const std::function<std::string()>& help, std::ostream& out);
};

}  // namespace jelly
