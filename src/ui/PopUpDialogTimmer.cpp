#include "ui/PopUpDialogTimmer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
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

  // Inside the safe margins, above the row of buttons screens keep along their bottom edge (a
  // world screen's modes, a level's turn button), so it hides none of them.
  ui::RectTransform& safe = ui::Widgets::CreateElement(screen, "Safe");
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));
  ui::Image& frame = ui::Widgets::CreateImage(safe, "Frame", "frame_panel", Theme::kInk);
  frame.shadow = true;
  ui::RectTransform& frameRect = ui::Widgets::RectOf(frame.gameObject());
  frameRect.SetAnchors({0.1f, 0.0f}, {0.9f, 0.0f}).SetPivot({0.5f, 0.0f});
  frameRect.offsetMin = {0.0f, kAboveButtons};
  frameRect.offsetMax = {0.0f, kAboveButtons + kFrameHeight};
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
  if (PopUpSlot* slot = world().context().TryGet<PopUpSlot>(); slot && slot->instance == this) {
    slot->instance = nullptr;
  }
}

void PopUpDialogTimmer::SetPopUpDialog(std::string_view textID, float timeShowing,
                                       float fadeOutTime, float textSize) {
  if (duplicate_ || popUpCanvas == nullptr || popUpText == nullptr) {
    return;
  }
  popUpCanvas->SetActive(true);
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
  if (alreadyShowing) {
    return;
  }
  alreadyShowing = true;
  showing_ = StartRoutine(Showing());
}

Routine PopUpDialogTimmer::Showing() {
  while (true) {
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
      t += fadeOutTime_ > 0.0f ? world().deltaTime() / fadeOutTime_ : 1.0f;
      if (t >= 1.0f) {
        break;
      }
      if (alphaGroup != nullptr) {
        alphaGroup->alpha = 1.0f - t;
      }
    }
    if (timer <= 0.0f) {
      break;
    }
    if (alphaGroup != nullptr) {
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
  alreadyShowing = false;
}

bool PopUpDialogTimmer::isActive() const {
  return popUpCanvas != nullptr && popUpCanvas->activeSelf();
}

}  // namespace jelly
