/*
 * Gathers the tags of the allowed tips and translates one picked with equal chance, falling back
 * to the default text.
 */
#include "ui/TipList.h"

namespace jelly {

std::string TipList::GetTip(std::vector<bool>* enableTips, const Translate& translate,
                            std::mt19937& random) const {
  if (enableTips == nullptr || enableTips->empty()) {
    return defaultTip;
  }
  if (enableTips->size() < tipList.size()) {
    enableTips->resize(tipList.size(), false);
  }
  std::vector<std::string_view> allowed;
  for (std::size_t i = 0; i < tipList.size(); ++i) {
    if ((*enableTips)[i]) {
      allowed.push_back(tipList[i].tag);
    }
  }
  if (allowed.empty()) {
    return defaultTip;
  }
  // Both bounds are inclusive, hence the minus one; the empty case has already returned, so it
  // cannot wrap around.
  std::uniform_int_distribution<std::size_t> pick(0, allowed.size() - 1);
  return translate(allowed[pick(random)]);
}

}  // namespace jelly
