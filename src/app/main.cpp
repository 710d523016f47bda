/*
 * Reads the command line and hands over to the mode it selects. Requests that CommandLineHelp can
 * answer end the run before the options are parsed. The other modes return their own exit code
 * from the switch, and only play goes past it to start the game.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AnalyticsReportCommand.h"
#include "app/GameApp.h"
#include "app/LevelFileCommands.h"
#include "engine/CommandLineHelp.h"
#include "play/AppOptions.h"
#include "play/HeadlessRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto answered =
          jelly::CommandLineHelp::Answer(args, "jellyslide", jelly::AppHelp, std::cout)) {
    return *answered;
  }
  jelly::Log argumentLog;
  std::string error;
  auto options = jelly::ParseAppOptions(std::move(args), argumentLog, error);
  if (!options) {
    std::cerr << "jellyslide: " << error << "\n" << jelly::kUsage << "\n";
    // Exit code 2 marks a command line that could not be parsed.
    return 2;
  }
  using Mode = jelly::AppOptions::Mode;
  switch (options->mode) {
    case Mode::Headless:
      return jelly::HeadlessRun::Main(*options, std::cout, std::cerr);
    case Mode::ImportLevel:
      return jelly::LevelFileCommands::Import(*options, std::cerr);
    case Mode::ExportLevel:
      return jelly::LevelFileCommands::Export(*options, std::cerr);
    case Mode::AnalyticsReport:
      return jelly::AnalyticsReportCommand::Run(*options, std::cout, std::cerr);
    case Mode::Play:
      break;
  }
  // The options are moved into the game here, so they must not be read afterwards.
  return jelly::GameApp(std::move(*options)).Run(std::cerr);
}
