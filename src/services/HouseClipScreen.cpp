/*
 * Builds the clip's full-screen canvas and runs one clip at a time on a borrowed ClipStage. Play
 * stores the stage and the callbacks and enters the screen in the world's context, where Playing
 * finds it. Update then steps the stage and counts the time, and the reward is reported once, when
 * the time is up. The clip keeps running after that until Close, which lets the stage go and
 * reports the end.
 */
#include "services/HouseClipScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "localisation/TranslatedText.h"
#include "services/ClipStage.h"
#include "ui/ButtonFX.h"
#include "ui/LocalisedWidgets.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

using ui::RectTransform;
using ui::Widgets;

constexpr glm::vec4 kCurtain{0.13f, 0.16f, 0.22f, 1.0f};
// Height of the bar over the video that holds the clock, the title and the close button.
constexpr float kBar = 112.0f;

// Lives in the world's context, so that Playing needs nothing but the World to find the screen.
struct PlayingSlot {
  HouseClipScreen* screen = nullptr;
};

}  // namespace

HouseClipScreen& HouseClipScreen::Build(GameObject& parent) {
  World& world = parent.world();
  ui::Canvas& canvas = Widgets::CreateCanvas(world, "HouseClip", kSortingOrder);
  canvas.transform().SetParent(&parent.transform());
  RectTransform& screen = Widgets::RectOf(canvas.gameObject());
  // Takes every touch: the screens below wait.
  Widgets::CreateImage(screen, "Curtain", "", kCurtain);

  RectTransform& video = Widgets::CreateElement(screen, "Video");
  video.Fill();
  video.offsetMin = {24.0f, 24.0f};
  video.offsetMax = {-24.0f, -kBar};

  ui::Text& title = LocalisedWidgets::CreateTranslatedText(screen, "Title", "ADS_CLIP_TITLE",
                                                           "Watch to the end for +3 energy",
                                                           Theme::kButton, Theme::kWhite);
  title.weight = ui::FontWeight::Bold;
  title.bestFit = true;
  title.bestFitMinSize = Theme::kCaption;
  RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
  // The title is 88 units high: it runs from 100 below the screen's top (112 less 12) to 12 below
  // it.
  titleRect.offsetMin = {150.0f, -kBar + 12.0f};
  titleRect.offsetMax = {-150.0f, -12.0f};

  ui::Image& clock = Widgets::CreateImage(screen, "Countdown", "frame_circle", Theme::kGold);
  clock.raycastTarget = false;
  RectTransform& clockRect = Widgets::RectOf(clock.gameObject());
  clockRect.SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f}).SetSizeDelta({80.0f, 80.0f});
  clockRect.SetAnchoredPosition({24.0f, -16.0f});
  ui::Text& seconds = Widgets::CreateText(clockRect, "Seconds", "5", Theme::kHeading, Theme::kInk);
  seconds.weight = ui::FontWeight::Bold;
  seconds.tabularDigits = true;
  seconds.raycastTarget = false;

  ui::Button& close = Widgets::CreateButton(screen, "Close", "frame_circle", Theme::kPanel);
  static_cast<ui::Image*>(close.targetGraphic)->shadow = true;
  RectTransform& closeRect = Widgets::RectOf(close.gameObject());
  closeRect.SetAnchor({1.0f, 1.0f}).SetPivot({1.0f, 1.0f}).SetSizeDelta({80.0f, 80.0f});
  closeRect.SetAnchoredPosition({-24.0f, -16.0f});
  ui::Image& cross = Widgets::CreateImage(closeRect, "Icon", "icon_close", Theme::kInk);
  cross.raycastTarget = false;
  cross.preserveAspect = true;
  RectTransform& crossRect = Widgets::RectOf(cross.gameObject());
  crossRect.offsetMin = glm::vec2(20.0f);
  crossRect.offsetMax = glm::vec2(-20.0f);
  ButtonFX::AddTo(close);

  HouseClipScreen& self = canvas.gameObject().AddComponent<HouseClipScreen>();
  self.canvas_ = &canvas.gameObject();
  self.video_ = &video;
  self.countdown_ = &seconds;
  self.title_ = title.gameObject().GetComponent<TranslatedText>();
  close.AddListener([&self](const std::string&) { self.Close(); });
  canvas.gameObject().SetActive(false);
  return self;
}

HouseClipScreen* HouseClipScreen::Playing(World& world) {
  const PlayingSlot* slot = world.context().TryGet<PlayingSlot>();
  return slot != nullptr ? slot->screen : nullptr;
}

void HouseClipScreen::Play(ClipStage& stage, Ends ends) {
  // A stage that is set is what marks the screen as playing: Update and Close do nothing without
  // one.
  stage_ = &stage;
  ends_ = std::move(ends);
  elapsed_ = 0.0f;
  watched_ = false;
  world().context().Get<PlayingSlot>().screen = this;
  title_->param = "ADS_CLIP_TITLE";
  title_->UpdateText();
  countdown_->text = std::to_string(static_cast<int>(std::ceil(kClipSeconds)));
  canvas_->SetActive(true);
}

float HouseClipScreen::secondsLeft() const {
  return std::max(0.0f, kClipSeconds - elapsed_);
}

ui::Rect HouseClipScreen::videoRect() const {
  return video_->screenRect();
}

void HouseClipScreen::Update(float dt) {
  if (stage_ == nullptr) {
    return;
  }
  const glm::vec2 size = videoRect().size();
  // The size is cut to whole pixels and kept at 1 by 1 or more, so the stage is not given an empty
  // area while the frame has no size.
  stage_->Step(dt, glm::max(glm::ivec2(size), glm::ivec2(1)));
  // The stage has already been stepped, so the picture still moves after the reward; the clock and
  // the reward are left alone.
  if (watched_) {
    return;
  }
  elapsed_ += dt;
  // Rounded up, so a second shows until it is used up: after 4.2 of the 5 seconds, 0.8 is left and
  // the clock reads 1. It reads 0 when the time is up.
  countdown_->text = std::to_string(static_cast<int>(std::ceil(secondsLeft())));
  if (elapsed_ >= kClipSeconds) {
    watched_ = true;
    title_->param = "ADS_REWARD";
    title_->UpdateText();
    if (ends_.rewarded) {
      ends_.rewarded();
    }
  }
}

void HouseClipScreen::Close() {
  if (stage_ == nullptr) {
    return;
  }
  ClipStage* stage = stage_;
  // Cleared before anything else runs, so a second Close returns at once and `playing` is already
  // false when the callback asks.
  stage_ = nullptr;
  canvas_->SetActive(false);
  LeaveSlot();
  // Unloaded before `closed` is reported: a callback that loads the next clip into the same stage
  // would otherwise lose it here.
  stage->Unload();
  // Taken out first, because the callback may start another Play, which sets `ends_` anew.
  const std::function<void()> closed = ends_.closed;
  ends_ = {};
  if (closed) {
    closed();
  }
}

void HouseClipScreen::LeaveSlot() {
  // Clears the slot just when it names this screen, so another screen's entry stays.
  if (PlayingSlot* slot = world().context().TryGet<PlayingSlot>(); slot && slot->screen == this) {
    slot->screen = nullptr;
  }
}

void HouseClipScreen::OnDestroy() {
  // Without this the context would keep a pointer to a destroyed screen. No callback is made here.
  LeaveSlot();
}

}  // namespace jelly
