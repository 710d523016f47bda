#include "ui/UiScreenCatalogue.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "localisation/Message.h"
#include "ui/LocalisedWidgets.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/UiGallery.h"

namespace jelly {

namespace {

// A sky-coloured backdrop like the menus', with a canvas over it.
ui::RectTransform& Backdrop(GameObject& root) {
  World& world = root.world();
  GameObject& camera = world.CreateObject("Main Camera", &root.transform());
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().SetBackgroundColor({0.56f, 0.76f, 0.86f, 1.0f});
  ui::Canvas& canvas = ui::Widgets::CreateCanvas(world, "Canvas");
  canvas.transform().SetParent(&root.transform());
  return ui::Widgets::RectOf(canvas.gameObject());
}

}  // namespace

const std::vector<UiScreenCatalogue::Screen>& UiScreenCatalogue::Screens() {
  static const std::vector<Screen> screens{
      {UiGallery::kSceneName, &UiGallery::Build},
      {"message-panel",
       [](GameObject& root) {
         LocalisedWidgets::CreateMessagePanel(Backdrop(root))
             .ChangeMultiLanguageMessage("EDITOR_INFO_RAMP");
       }},
      {"pop-up",
       [](GameObject& root) {
         Backdrop(root);
         // The longest of the pop-ups, fitted to its box as the world buttons show it.
         PopUpDialogTimmer::Build(root).SetPopUpDialog("POPUP_UNLOCK_WORLDS", 30.0f, 0.6f, 0.0f);
       }},
      {"pop-up-sized",
       [](GameObject& root) {
         Backdrop(root);
         PopUpDialogTimmer::Build(root).SetPopUpDialog("POPUP_COMING_SOON", 30.0f, 0.6f, 24.0f);
       }},
  };
  return screens;
}

}  // namespace jelly
