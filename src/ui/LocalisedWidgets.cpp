/*
 * Builds widgets and ties them to the localisation components behind them. For texts, drop-downs
 * and the message panel, a listener on the component writes its values into the widget, so a
 * change of language reaches the screen without the widget knowing about translations. The flag
 * buttons work the other way round: a tap on the widget is passed to the component.
 */
#include "ui/LocalisedWidgets.h"

#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Widgets.h"
#include "localisation/FlagSelectLanguage.h"
#include "localisation/LanguageManager.h"
#include "localisation/Message.h"
#include "localisation/TranslatedDropdownOption.h"
#include "localisation/TranslatedText.h"
#include "ui/ButtonFX.h"
#include "ui/Theme.h"

namespace jelly {

// The listener holds a reference to `text`, so the widget must exist for as long as `translated`
// can send values. CreateTranslatedText ensures this by putting both on one object.
void LocalisedWidgets::Bind(ui::Text& text, TranslatedText& translated) {
  translated.text.SetListener([&text](const std::string& value) { text.text = value; });
}

ui::Text& LocalisedWidgets::CreateTranslatedText(ui::RectTransform& parent, std::string name,
                                                 std::string key, std::string authored,
                                                 float fontSize, glm::vec4 color) {
  ui::Text& text = ui::Widgets::CreateText(parent, std::move(name), authored, fontSize, color);
  TranslatedText& translated = text.gameObject().AddComponent<TranslatedText>();
  translated.param = std::move(key);
  // `authored` is moved from here, so the widget has to be created with it first.
  translated.text.Set(std::move(authored));
  // Made while a table is loaded, it shows its translation at once.
  if (const LanguageManager* language = LanguageManager::Find(parent.world());
      language != nullptr && language->opened) {
    translated.UpdateText();
  }
  // Bound once the value is settled, so the widget goes from the authored words straight to the
  // translation if one was looked up above.
  Bind(text, translated);
  return text;
}

TranslatedDropdownOption& LocalisedWidgets::TranslateOptions(ui::Dropdown& dropdown,
                                                             std::vector<std::string> keys) {
  TranslatedDropdownOption& options =
      dropdown.gameObject().AddComponent<TranslatedDropdownOption>();
  options.OptionsKeys = std::move(keys);
  options.SetListener(
      [&dropdown](const std::vector<std::string>& translated) { dropdown.SetOptions(translated); });
  return options;
}

std::string LocalisedWidgets::FlagSprite(const std::string& language) {
  // Names are matched exactly, capitals included, and whatever matches neither test gets the
  // English flag: "Catala" gives flag_CAT, but "catala" or an empty name gives flag_ENG.
  if (language == "Catala") {
    return "flag_CAT";
  }
  if (language == "Espanol") {
    return "flag_ESP";
  }
  return "flag_ENG";
}

ui::Button& LocalisedWidgets::CreateFlagButton(ui::RectTransform& parent,
                                               const std::string& language) {
  ui::Button& button =
      ui::Widgets::CreateButton(parent, "Flag" + language, FlagSprite(language), Theme::kWhite);
  ui::Widgets::RectOf(button.gameObject()).SetSizeDelta({96.0f, 64.0f});
  FlagSelectLanguage& flag = button.gameObject().AddComponent<FlagSelectLanguage>();
  // The component gets the name as given, whichever picture FlagSprite chose for it.
  flag.Language = language;
  button.AddListener([&flag](const std::string&) { flag.OnClick(); });
  ButtonFX::AddTo(button);
  return button;
}

Message& LocalisedWidgets::CreateMessagePanel(ui::RectTransform& parent) {
  ui::Image& panel = ui::Widgets::CreateImage(parent, "Message", "frame_panel", Theme::kPanel);
  panel.shadow = true;
  ui::RectTransform& rect = ui::Widgets::RectOf(panel.gameObject());
  rect.SetAnchor({0.5f, 0.5f}).SetSizeDelta({560.0f, 300.0f});
  ui::Text& text = ui::Widgets::CreateText(rect, "Text", "", Theme::kBody, Theme::kInk);
  // The editor's longest help texts fit too.
  text.bestFit = true;
  text.bestFitMinSize = Theme::kCaption;
  ui::RectTransform& textRect = ui::Widgets::RectOf(text.gameObject());
  // The bottom inset is the large one because the close button stands there, starting 24 units up.
  // The button's height, Theme::kMinTarget, has to stay under 100 for the two not to touch.
  textRect.offsetMin = {32.0f, 124.0f};
  textRect.offsetMax = {-32.0f, -28.0f};
  ui::Button& close =
      ui::Widgets::CreateButton(rect, "CloseButton", "frame_pill", Theme::kPrimary, "OK");
  ui::Widgets::RectOf(close.gameObject())
      .SetAnchor({0.5f, 0.0f})
      .SetPivot({0.5f, 0.0f})
      .SetSizeDelta({200.0f, Theme::kMinTarget})
      .SetAnchoredPosition({0.0f, 24.0f});
  Message& message = panel.gameObject().AddComponent<Message>();
  message.text.SetListener([&text](const std::string& value) { text.text = value; });
  close.AddListener([&message](const std::string&) { message.CloseButton(); });
  ButtonFX::AddTo(close);
  panel.gameObject().SetActive(false);
  return message;
}

}  // namespace jelly
