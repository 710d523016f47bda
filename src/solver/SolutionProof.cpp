/*
 * Turns a solution into script text, plays it headless on a fresh run, and accepts the report only
 * if the level ended with one PlayerEnd.
 */
#include "solver/SolutionProof.h"

#include <nlohmann/json.hpp>

#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"

namespace jelly {

std::string SolutionProof::Script(const std::vector<std::string>& solution) {
  std::string text;
  for (const std::string& line : solution) {
    // An action may itself hold a newline, so one entry can become two script lines.
    text += line + "\n";
  }
  return text;
}

nlohmann::ordered_json SolutionProof::Play(std::string_view levelText,
                                           const std::optional<LevelChallenges>& challenges,
                                           const std::vector<std::string>& solution) {
  std::string error;
  const std::optional<HeadlessScript> script = HeadlessScript::Parse(Script(solution), error);
  HeadlessRun run;
  // A script that fails to parse skips Load, so `error` keeps the parser's message.
  if (!script || !run.Load(levelText, challenges, error)) {
    return {{"error", error}};
  }
  run.Run(*script);
  return run.Report();
}

bool SolutionProof::Proves(const nlohmann::ordered_json& report) {
  // A missing field counts as no win, as does a second PlayerEnd.
  return !report.contains("error") && report.value("ended", false) &&
         report.value("playerEndCalls", 0) == 1;
}

}  // namespace jelly
