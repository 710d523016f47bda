#include "ui/PopUpStartsInfo.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace jelly {

void PopUpStartsInfo::OnEnable() {
  if (starInfo != nullptr) {
    starInfo->gameObject().SetActive(false);
  }
}

void PopUpStartsInfo::SetStarInfo(const std::string& infoStar) {
  if (starInfo != nullptr) {
    starInfo->text = infoStar;
  }
}

void PopUpStartsInfo::ShowInfo() {
  if (starInfo == nullptr || starInfo->gameObject().activeSelf()) {
    return;
  }
  starInfo->gameObject().SetActive(true);
  StartRoutine(HideLater());
}

Routine PopUpStartsInfo::HideLater() {
  co_await WaitRealSeconds{showTime};
  if (starInfo != nullptr) {
    starInfo->gameObject().SetActive(false);
  }
}

}  // namespace jelly
