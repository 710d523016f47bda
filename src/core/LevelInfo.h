#pragma once

#include <string_view>

namespace jelly {

// The counters of one attempt at a level, judged by the challenges at the end. Pieces, the
// camera and the stage blocks change them by name through the level controller.
class LevelInfo {
 public:
  // Changes the counter named by type by +1 (-1 when substract is true); "gem" and "goal" set
  // their flags whatever substract is. False for a name that is no counter.
  bool Add(std::string_view type, bool substract);
  // A restart: every counter back to zero except the restarts themselves and the completion.
  void ResetAttempt();
  bool operator==(const LevelInfo&) const = default;

  int GetLevelMovements() const { return movementsCount; }
  int GetCameraMovements() const { return cameraMovementsCount; }
  float GetLevelTimer() const { return levelTimer; }
  int GetElevatorsInteracted() const { return elevatorInteractionCount; }
  int GetDirectionalsInteracted() const { return directionalInteractionCount; }
  int GetUsedTeleports() const { return teleportsCount; }
  int GetIceMovements() const { return iceMovementsCount; }
  int GetStalactite() const { return stalactitesCount; }
  int GetIceDestroied() const { return iceCubeDestroyed; }
  int LaserCount() const { return laserActiveCount; }
  int SandFallCount() const { return sandFall; }
  bool GetGem() const { return gemObtained; }
  bool GetLevelCompleted() const { return levelCompleted; }

  int movementsCount = 0;
  int cameraMovementsCount = 0;
  float levelTimer = 0.0f;
  int timesReset = 0;
  int elevatorInteractionCount = 0;
  int teleportsCount = 0;
  int directionalInteractionCount = 0;
  bool gemObtained = false;
  bool levelCompleted = false;
  int iceMovementsCount = 0;
  int stalactitesCount = 0;
  int iceCubeDestroyed = 0;
  int laserActiveCount = 0;
  int sandFall = 0;
};

}  // namespace jelly
