#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/PlacedInfo.h"

namespace jelly {

// The level record of the coloured blocks of a circuit: pressure buttons, stone doors, desert
// timer buttons and desert doors. Place (a stone door's lowered place, wherever it stands),
// rotation, container and colour id.
class ButtonStoneInfo : public PlacedInfo {
 public:
  enum class HeadBoard { TRANSLATE = 0, ROTATION = 1, PARENT = 2, ID = 3 };
  static constexpr std::array<std::string_view, 4> kHeadBoard{"TRANSLATE", "ROTATION", "PARENT",
                                                              "ID"};

  using PlacedInfo::PlacedInfo;

  std::string GetInfo() override;
  LevelTextError SetInfo(std::string_view info) override;
  void FixPlay() override;

 private:
  // The colour id of the block, by its tag; nullopt for another kind.
  std::optional<int> Id() const;
  // Sets and shows the colour id read from a record.
  void ApplyId(int id);
};

}  // namespace jelly
