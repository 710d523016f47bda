#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

class Message;
class TranslatedDropdownOption;
class TranslatedText;
namespace ui {
class Button;
class Dropdown;
class RectTransform;
class Text;
}  // namespace ui

// Interface widgets that show translations: a text that follows its key, the language flags,
// the message panel. They tie the localisation components to the widgets that draw them.
class LocalisedWidgets {
 public:
  // The text shows what `translated` holds, now and after every change.
  static void Bind(ui::Text& text, TranslatedText& translated);
  // A text filling a new element that shows the translation of `key` (`authored` until a
  // table is loaded).
  static ui::Text& CreateTranslatedText(ui::RectTransform& parent, std::string name,
                                        std::string key, std::string authored, float fontSize,
                                        glm::vec4 color);
  // The drop-down shows the translations of its option keys, rebuilt with every language.
  static TranslatedDropdownOption& TranslateOptions(ui::Dropdown& dropdown,
                                                    std::vector<std::string> keys);
  // The flag button of a language ("English", "Catala", "Espanol"): loads it and stores it.
  static ui::Button& CreateFlagButton(ui::RectTransform& parent, const std::string& language);
  // The message panel, hidden, centred on `parent`: its text and its close button.
  static Message& CreateMessagePanel(ui::RectTransform& parent);
  // The atlas picture of a language's flag.
  static std::string FlagSprite(const std::string& language);
};

}  // namespace jelly
