#include "ui/PopUpStartsInfo.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace jelly {

void PopUpStartsInfo::OnEnable() {
  if (starInfo != nullptr) {
    starInfo->gameObject().SetActive(false);
  }
}

void PopUpStartsInfo::SetStarInfo(const std::string& infoStar) {
  result_ = infoStar;
}

void PopUpStartsInfo::ShowInfo() {
  if (starInfo == nullptr) {
    return;
  }
  // A tap while another star's result shows takes the label over for the full time: the
  // hiding that star had planned is called off (even when both results read the same).
  for (PopUpStartsInfo* star : world().FindObjectsOfType<PopUpStartsInfo>()) {
    if (star->starInfo == starInfo) {
      star->StopRoutine(star->hide_);
    }
  }
  starInfo->text = result_;
  starInfo->gameObject().SetActive(true);
  hide_ = StartRoutine(HideLater());
}

Routine PopUpStartsInfo::HideLater() {
  co_await WaitRealSeconds{showTime};
  if (starInfo != nullptr) {
    starInfo->gameObject().SetActive(false);
  }
}

}  // namespace jelly
