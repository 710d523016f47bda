#pragma once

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
  static std::string Text(std::string_view usage, std::string_view about,
                          std::span<const Option> options);
  // Whether the arguments are --help (or -h) or --version, wherever they stand.
  static bool AsksForHelp(const std::vector<std::string>& args);
  static bool AsksForVersion(const std::vector<std::string>& args);

  // The two options every executable takes, for its own table.
  static constexpr Option kHelp{"--help", "", "Prints this help and exits."};
  static constexpr Option kVersion{"--version", "", "Prints the version and exits."};
};

}  // namespace jelly
