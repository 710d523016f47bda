#pragma once

#include <array>
#include <string>
#include <string_view>

#include "levelfiles/PrefabInfo.h"

namespace jelly {

// The level record of ground cubes and ramps: place, rotation and container. After a build the
// shapes are recomputed; for play the editor parts go and buried blocks are removed.
class GroundInfo : public PrefabInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1, PARENT = 2 };
  static constexpr std::array<std::string_view, 3> kHeadBoard{"TRANSLATE", "ROTATION", "PARENT"};

  using PrefabInfo::PrefabInfo;

  std::string GetInfo() override;
  LevelTextError SetInfo(std::string_view info) override;
  void Fix() override;
  void FixPlay() override;

  // Blocks of its own tag or ramps on all four sides and on top: nothing of it can be seen.
  bool IsBuried() const;
  bool DeleteOnPlay() const { return deleteOnPlay; }

 private:
  bool deleteOnPlay = false;
};

}  // namespace jelly
