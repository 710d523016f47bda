/*
 * Fetches the challenge sentences once on waking, keeps them for ArrLogros and writes them to the
 * labels that exist.
 */
#include "challenges/GetLogros.h"

#include "challenges/CheckStarsLevel.h"
#include "engine/Log.h"
#include "localisation/DisplayedText.h"

namespace jelly {

void GetLogros::Awake() {
  if (challangesContainer == nullptr) {
    log().Warning("GetLogros: no challenges to show");
    return;
  }
  arrLogros = challangesContainer->GetLogros();
  // Bounded by both sizes: two labels show the first two sentences, and a fourth label would stay
  // unchanged.
  for (std::size_t k = 0; k < logros.size() && k < arrLogros.size(); ++k) {
    if (logros[k] != nullptr) {
      logros[k]->Set(arrLogros[k]);
    }
  }
}

}  // namespace jelly
