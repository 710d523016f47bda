/*
 * Shows one timed message at a time per world. SetPopUpDialog fills in the text and sets `timer`,
 * and a single routine, Showing, counts it down, fades the canvas and hides it. Later requests
 * only change the fields that routine reads, so they extend the message without starting another
 * routine. Each frame LateUpdate chooses between a place at the bottom and one at the top,
 * depending on which controls are on screen. The instance is registered in the world's context by
 * Awake and cleared by OnDestroy.
 */
#include "ui/PopUpDialogTimmer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "localisation/TranslatedText.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

// The world's one pop-up.
struct PopUpSlot {
  PopUpDialogTimmer* instance = nullptr;
};

// Above every screen, below nothing but the scene switcher's fade.
constexpr int kSortingOrder = 900;
constexpr float kAboveButtons = Theme::kMinTarget + 6.0f;
constexpr float kFrameHeight = 84.0f;

}  // namespace

PopUpDialogTimmer& PopUpDialogTimmer::Build(GameObject& parent) {
  World& world = parent.world();
  GameObject& object = world.CreateObject(std::string(kObjectName), &parent.transform());
  ui::Canvas& canvas = ui::Widgets::CreateCanvas(world, "PopUpCanvas", kSortingOrder);
  canvas.transform().SetParent(&object.transform());
  ui::RectTransform& screen = ui::Widgets::RectOf(canvas.gameObject());
  ui::AlphaGroup& group = canvas.gameObject().AddComponent<ui::AlphaGroup>();
  // A message only: touches go through to the screen.
  group.blocksRaycasts = false;

  // Inside the safe margins, clear of the row of buttons screens keep along their bottom edge (a
  // world screen's modes, a level's turn button); at the top when even so it would hide one.
  ui::RectTransform& safe = ui::Widgets::CreateElement(screen, "Safe");
  // Anchors are fractions of the parent, so this margin grows with the screen, while the frame's
  // own offsets are in canvas units.
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));
  ui::Image& frame = ui::Widgets::CreateImage(safe, "Frame", "frame_panel", Theme::kInk);
  frame.shadow = true;
  ui::RectTransform& frameRect = ui::Widgets::RectOf(frame.gameObject());
  ui::Text& text = ui::Widgets::CreateText(frameRect, "Text", "", Theme::kBody, Theme::kPanel);
  text.weight = ui::FontWeight::Bold;
  ui::RectTransform& textRect = ui::Widgets::RectOf(text.gameObject());
  textRect.offsetMin = {24.0f, 12.0f};
  textRect.offsetMax = {-24.0f, -12.0f};
  TranslatedText& translated = text.gameObject().AddComponent<TranslatedText>();
  translated.text.SetListener([&text](const std::string& value) { text.text = value; });

  PopUpDialogTimmer& popUp = object.AddComponent<PopUpDialogTimmer>();
  popUp.popUpCanvas = &canvas.gameObject();
  popUp.popUpText = &text;
  popUp.translatedText = &translated;
  popUp.alphaGroup = &group;
  // PlaceFrame uses `frame_` without a null check, so it has to be set before the call below.
  popUp.frame_ = &frameRect;
  popUp.PlaceFrame(false);
  canvas.gameObject().SetActive(false);
  return popUp;
}

PopUpDialogTimmer* PopUpDialogTimmer::Find(World& world) {
  const PopUpSlot* slot = world.context().TryGet<PopUpSlot>();
  return slot != nullptr ? slot->instance : nullptr;
}

void PopUpDialogTimmer::Awake() {
  PopUpSlot& slot = world().context().Get<PopUpSlot>();
  if (slot.instance != nullptr && slot.instance != this) {
    // Removed in its first frame, so whoever is building it finishes first.
    duplicate_ = true;
    return;
  }
  slot.instance = this;
}

void PopUpDialogTimmer::Start() {
  if (duplicate_) {
    world().Destroy(gameObject());
  }
}

void PopUpDialogTimmer::OnDestroy() {
  // Only the registered instance clears the slot. A duplicate going away leaves the first one
  // registered.
  if (PopUpSlot* slot = world().context().TryGet<PopUpSlot>(); slot && slot->instance == this) {
    slot->instance = nullptr;
  }
}

void PopUpDialogTimmer::SetPopUpDialog(std::string_view textID, float timeShowing,
                                       float fadeOutTime, float textSize) {
  if (duplicate_ || popUpCanvas == nullptr || popUpText == nullptr) {
    return;
  }
  // The canvas must be active before LateUpdate is called, which otherwise returns early. Calling
  // it here puts the frame in its place at once instead of at the next late update.
  popUpCanvas->SetActive(true);
  LateUpdate(0.0f);
  if (translatedText != nullptr) {
    translatedText->param = std::string(textID);
    translatedText->UpdateText();
  }
  if (textSize <= 0.0f) {
    popUpText->bestFit = true;
  } else {
    popUpText->bestFit = false;
    popUpText->fontSize = textSize;
  }
  if (alphaGroup != nullptr) {
    alphaGroup->alpha = 1.0f;
  }
  timer = timeShowing;
  fadeOutTime_ = fadeOutTime;
  // The running routine picks up the new times by itself. A second one would also subtract from
  // `timer`, and the message would run out twice as fast.
  if (alreadyShowing) {
    return;
  }
  alreadyShowing = true;
  showing_ = StartRoutine(Showing());
}

// Both vertical anchors lie on the same edge, so the offsets alone give the height: at the bottom
// from kAboveButtons to kAboveButtons + 84, at the top the same distances measured downwards,
// hence negative.
void PopUpDialogTimmer::PlaceFrame(bool top) {
  const float edge = top ? 1.0f : 0.0f;
  frame_->SetAnchors({0.1f, edge}, {0.9f, edge}).SetPivot({0.5f, edge});
  frame_->offsetMin = {0.0f, top ? -(kAboveButtons + kFrameHeight) : kAboveButtons};
  frame_->offsetMax = {0.0f, top ? -kAboveButtons : kAboveButtons + kFrameHeight};
}

void PopUpDialogTimmer::LateUpdate(float) {
  if (frame_ == nullptr || popUpCanvas == nullptr || !popUpCanvas->activeSelf()) {
    return;
  }
  // The places at the bottom and the top, in screen pixels, as the next layout makes them.
  const glm::ivec2 size = world().screenSize();
  // Offsets are in canvas units and control areas in pixels: at a scale of 2 the 84 units of the
  // frame cover 168 pixels. The 0.1 and 0.9 below repeat PlaceFrame's anchors and must change with
  // them.
  const float scale = popUpCanvas->GetComponent<ui::Canvas>()->ScaleFactor(size);
  const glm::vec2 min = glm::vec2(size) * Theme::kSafeMargin;
  const glm::vec2 max = glm::vec2(size) * (1.0f - Theme::kSafeMargin);
  const float left = min.x + (max.x - min.x) * 0.1f;
  const float right = min.x + (max.x - min.x) * 0.9f;
  const ui::Rect bottom{{left, min.y + kAboveButtons * scale},
                        {right, min.y + (kAboveButtons + kFrameHeight) * scale}};
  const ui::Rect top{{left, max.y - (kAboveButtons + kFrameHeight) * scale},
                     {right, max.y - kAboveButtons * scale}};
  const std::vector<ui::Rect> controls = ui::UiSystem::Of(world()).ControlAreas();
  const auto hides = [&controls](const ui::Rect& place) {
    return std::any_of(controls.begin(), controls.end(),
                       [&place](const ui::Rect& c) { return c.Overlaps(place); });
  };
  // When both places would cover a control, the frame stays at the bottom.
  PlaceFrame(hides(bottom) && !hides(top));
}

Routine PopUpDialogTimmer::Showing() {
  while (true) {
    // A time of zero or less skips this wait and goes straight to the fade.
    while (timer > 0.0f) {
      timer -= world().deltaTime();
      co_await NextFrame{};
    }
    float t = 0.0f;
    if (alphaGroup != nullptr) {
      alphaGroup->alpha = 1.0f;
    }
    // A request that comes during the fade shows again for its whole time.
    while (timer <= 0.0f) {
      co_await NextFrame{};
      // `t` is the faded share: with a fade of 0.5 seconds and frames of 0.125 it goes 0.25, 0.5,
      // 0.75, 1 and ends on the fourth frame. A fade time of zero or less ends it after one frame,
      // without dividing by zero.
      t += fadeOutTime_ > 0.0f ? world().deltaTime() / fadeOutTime_ : 1.0f;
      if (t >= 1.0f) {
        break;
      }
      if (alphaGroup != nullptr) {
        alphaGroup->alpha = 1.0f - t;
      }
    }
    // The fade can end either by running out or because a request set `timer` again, even in its
    // last frame. Only the first case closes the pop-up.
    if (timer <= 0.0f) {
      break;
    }
    if (alphaGroup != nullptr) {
      // The fade step may have lowered the alpha after the request set it to 1, so it is restored
      // here.
      alphaGroup->alpha = 1.0f;
    }
  }
  popUpCanvas->SetActive(false);
  alreadyShowing = false;
}

void PopUpDialogTimmer::ClosePopUp() {
  StopRoutine(showing_);
  if (popUpCanvas != nullptr) {
    popUpCanvas->SetActive(false);
  }
  // The stopped routine never reaches its own reset. Left true, this flag would make the next
  // SetPopUpDialog return without starting a countdown, and the message would stay up.
  alreadyShowing = false;
}

bool PopUpDialogTimmer::isActive() const {
  return popUpCanvas != nullptr && popUpCanvas->activeSelf();
}

}  // namespace jelly
