#include "app/AppOptions.h"

#include <charconv>

#include "platform/DataFolder.h"

namespace jelly {

namespace {

std::optional<int> PositiveInteger(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(std::vector<std::string> args, Log& log,
                                          std::string& error) {
  AppOptions options;
  const std::size_t given = args.size();
  options.dataDir = TakeDataDirArgument(args, log);
  if (args.size() != given && (!options.dataDir || options.dataDir->empty())) {
    error = "--data-dir needs a folder";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--screenshot" && hasValue) {
      options.screenshot = args[++i];
    } else if (arg == "--frames" && hasValue) {
      options.frames = PositiveInteger(args[++i]);
      if (!options.frames) {
        error = "--frames needs a whole number of at least 1, not \"" + args[i] + "\"";
        return std::nullopt;
      }
    } else {
      error = hasValue || (arg != "--screenshot" && arg != "--frames")
                  ? "unknown argument \"" + arg + "\""
                  : arg + " needs a value";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace jelly
