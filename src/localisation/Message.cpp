#include "localisation/Message.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "localisation/LanguageManager.h"
#include "platform/Input.h"

namespace jelly {

void Message::Update(float /*dt*/) {
  // The frame's input is kept in the context by whoever runs the world.
  if (const auto* input = world().context().TryGet<InputFrame>();
      input != nullptr && input->keys.Pressed(Key::Enter)) {
    CloseButton();
  }
}

void Message::ChangeMessage(std::string_view message) {
  text.Set(std::string(message));
}

void Message::ChangeMultiLanguageMessage(std::string_view code) {
  gameObject().SetActive(true);
  const LanguageManager* lang = LanguageManager::Find(world());
  text.Set(lang == nullptr ? std::string() : lang->getString(code));
}

void Message::CloseButton() {
  gameObject().SetActive(false);
}

}  // namespace jelly
