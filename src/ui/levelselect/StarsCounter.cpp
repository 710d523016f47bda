/*
 * Writes the campaign's star total once, at `Start`; later changes to the stars do not reach the
 * text by themselves.
 */
#include "ui/levelselect/StarsCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

void StarsCounter::Start() {
  if (totalStarsText != nullptr) {
    std::string text = "x";
    text +=
        std::to_string(progress::UpdateWorldSaveProgres::campaignProgress(world()).GetAllStars());
    totalStarsText->text = std::move(text);
  }
}

}  // namespace jelly
