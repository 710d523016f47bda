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
  result_ = infoStar;
}

void PopUpStartsInfo::ShowInfo() {
  if (starInfo == nullptr) {
    return;
  }
  // A tap while another star's result shows takes the label over for the full time.
  starInfo->text = result_;
  starInfo->gameObject().SetActive(true);
  StopRoutine(hide_);
  hide_ = StartRoutine(HideLater());
}

Routine PopUpStartsInfo::HideLater() {
  co_await WaitRealSeconds{showTime};
  // Another star's result shown since keeps the label for its own time.
  if (starInfo != nullptr && starInfo->text == result_) {
    starInfo->gameObject().SetActive(false);
  }
}

}  // namespace jelly
