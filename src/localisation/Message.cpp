/*
 * Switches a message panel's game object on and off and fills its text, either as given or looked
 * up by key through the LanguageManager.
 */
#include "localisation/Message.h"

#include "core/InputManager.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "localisation/LanguageManager.h"

namespace jelly {

void Message::Update(float /*dt*/) {
  // Key::Enter stands for both the Return key and the keypad's Enter.
  if (const auto* input = context().TryGet<InputManager>();
      input != nullptr && input->GetKeyDown(Key::Enter)) {
    CloseButton();
  }
}

// Sets the text without opening a closed panel.
void Message::ChangeMessage(std::string_view message) {
  text.Set(std::string(message));
}

void Message::ChangeMultiLanguageMessage(std::string_view code) {
  gameObject().SetActive(true);
  // With no manager the panel still opens, with empty text.
  const LanguageManager* lang = LanguageManager::Find(world());
  text.Set(lang == nullptr ? std::string() : lang->getString(code));
}

void Message::CloseButton() {
  gameObject().SetActive(false);
}

}  // namespace jelly
