#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Log.h"

namespace jelly {

// What the command line asks of the game.
struct AppOptions {
  enum class Mode {
    Play,             // a window (or an offscreen screenshot) with the demo level or --level-text
    Headless,         // --headless: the level played by a script, no window and no GL
    ImportLevel,      // --import-level FILE NAME
    ExportLevel,      // --export-level NAME FILE
    AnalyticsReport,  // --analytics-report
  };
  Mode mode = Mode::Play;
  // Render offscreen and write the last frame here instead of opening a window.
  std::optional<std::filesystem::path> screenshot;
  // Stop after this many frames (a screenshot renders one unless told).
  std::optional<int> frames;
  // Turn the level camera to this yaw, in degrees, before the first frame.
  std::optional<float> yaw;
  // Print the draw calls and triangles of every frame.
  bool stats = false;
  // The developer cheats panel, opened with F12 (always there in a developer build).
  bool developer = false;
  // The window's (or the screenshot's) size in pixels; else the size the player left it at.
  std::optional<glm::ivec2> windowSize;
  std::optional<std::filesystem::path> dataDir;
  // The language of the texts, kept as the player's choice.
  std::optional<std::string> language;
  // The level text played instead of the game's screens.
  std::optional<std::filesystem::path> levelText;
  // The screen the game starts in instead of the splash and the menu ("WorldSelectionIce", or a
  // developer screen such as "ui-gallery").
  std::optional<std::string> scene;
  // The input script (headless, or played before a screenshot) and whether to print the
  // report.
  std::optional<std::filesystem::path> inputScript;
  bool report = false;
  // The level's stage data (challenges, gem, camera size): headless, the report then holds its
  // stars; in a window, the gem and the camera size show.
  std::optional<std::filesystem::path> challenges;
  // Headless: mix the run's sound and write it here as a WAV file.
  std::optional<std::filesystem::path> audioCapture;
  // Import and export: the level file outside the data folder and the stored level's name.
  std::filesystem::path levelFile;
  std::string levelName;
};

inline constexpr const char* kUsage =
    "usage: jellyslide [--scene NAME | --level-text FILE [--challenges FILE]]\n"
    "                  [--screenshot FILE.png [--input SCRIPT]] [--frames N]\n"
    "                  [--window WxH] [--yaw DEG] [--data-dir DIR] [--stats] [--developer]\n"
    "                  [--language NAME]\n"
    "       jellyslide --headless (--scene NAME | --level-text FILE) [--input SCRIPT]\n"
    "                  [--challenges FILE] [--report] [--audio-capture FILE.wav]\n"
    "       jellyslide --import-level FILE NAME [--data-dir DIR]\n"
    "       jellyslide --export-level NAME FILE [--data-dir DIR]\n"
    "       jellyslide --analytics-report [--data-dir DIR]\n"
    "       jellyslide --help | --version";

// What --help prints: every option and what it does.
std::string AppHelp();

// The options, or nullopt with `error` saying what was wrong.
std::optional<AppOptions> ParseAppOptions(std::vector<std::string> args, Log& log,
                                          std::string& error);

}  // namespace jelly
