/*
 * Turns a sample's name into a path under JELLY_DATA_DIR and reads it with PlayableLevel's file
 * reader.
 */
#include "solver/SolverSamples.h"

#include <optional>

#include <gtest/gtest.h>

#include "play/PlayableLevel.h"

namespace jelly::test {

std::string SolverSamples::Path(const std::string& name) {
  return std::string(JELLY_DATA_DIR) + "/levels/solver/" + name + ".lvl";
}

std::string SolverSamples::Text(const std::string& name) {
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(Path(name), error);
  // Not ASSERT_TRUE: its bare return does not compile in a function that returns a string.
  EXPECT_TRUE(text.has_value()) << error;
  return text.value_or("");
}

}  // namespace jelly::test
