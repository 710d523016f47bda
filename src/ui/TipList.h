#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ui/GamePlayTip.h"

namespace jelly {

// The tips a level may show before it starts, and the text shown when none may.
class TipList {
 public:
  using Translate = std::function<std::string(std::string_view key)>;

  static constexpr std::string_view kDefaultTip =
      "Si te gusta el juego no te olvides de puntuar el juego en la PlayStore.";

  // The translation of one allowed tip, picked at random; `defaultTip` as it is when
  // `enableTips` is missing or empty or allows none. A list shorter than the tips is padded
  // with false flags (the caller's list grows).
  std::string GetTip(std::vector<bool>* enableTips, const Translate& translate,
                     std::mt19937& random) const;

  std::vector<GamePlayTip> tipList;
  std::string defaultTip{kDefaultTip};
};

}  // namespace jelly
