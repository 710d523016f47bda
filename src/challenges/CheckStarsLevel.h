#pragma once

#include <array>
#include <optional>
#include <string>

#include "challenges/LevelLogros.h"
#include "core/LevelChallengeEvaluator.h"
#include "engine/Component.h"

namespace jelly {

class LevelInfo;
class SnowMeshCreator;

// The star rating of a campaign level, on the level controller's own object: when the level
// ends it judges the controller's counters (and the stage's snow) against the level's two
// challenges.
class CheckStarsLevel : public Component, public LevelChallengeEvaluator {
 public:
  using LogrosType = LevelLogros::LogrosType;

  explicit CheckStarsLevel(std::optional<LevelLogros> logros) : logros(std::move(logros)) {}

  const LevelLogros& Logros() const;

  // Whether a challenge of `type` with target `v` is met by these counters and this snow (none
  // when the stage has no snow coverage).
  static bool LogroMet(LogrosType type, int v, const LevelInfo& info, const SnowMeshCreator* snow);
  // The counter a challenge type is judged by, for the types judged by one.
  static std::optional<int> Counter(LogrosType type, const LevelInfo& info);
  // The counted types that need their count to hit the target exactly; the other counted ones
  // are upper limits.
  static bool NeedsExactCount(LogrosType type);
  // The achieved value and the target joined by " / "; empty for the types without a count.
  static std::string LogroResult(LogrosType type, int v, const LevelInfo& info,
                                 const SnowMeshCreator* snow);
  // The level time as shown: rounded to hundredths, halves to even, in its shortest form.
  static std::string FormatTime(float seconds);

  // No key of its own: it judges the level's counters, which the search weighs as costs.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  std::array<int, 3> CheckLogrosEndLevel() override;
  std::string getResultFirstLogro() const override;
  std::string getResultSecondLogro() const override;
  // The translated "complete the level", then the sentences of the two challenges.
  std::array<std::string, 3> GetLogros() const;

  // Without challenges it warns and takes itself off, so the level records no stars (the
  // reference AddComponent returned is then gone with it).
  void Awake() override;
  bool UsesFrameHooks() const override { return false; }

 private:
  // The counters of the level controller on this object (all zero without one).
  const LevelInfo& Info() const;
  const SnowMeshCreator* Snow() const;

  std::optional<LevelLogros> logros;
};

}  // namespace jelly
