#include "savefiles/JsonMembers.h"

namespace jelly {

namespace {

template <class Items, class Format>
std::string Join(char open, const Items& items, Format format, char close) {
  std::string text(1, open);
  for (const auto& item : items) {
    if (text.size() > 1) {
      text += ',';
    }
    text += format(item);
  }
  text += close;
  return text;
}

}  // namespace

std::string JsonMembers::Object(
    std::initializer_list<std::pair<std::string_view, std::string>> members) {
  return Join(
      '{', members,
      [](const auto& member) { return '"' + std::string(member.first) + "\":" + member.second; },
      '}');
}

std::string JsonMembers::Array(const std::vector<std::string>& items) {
  return Join(
      '[', items, [](const std::string& item) { return item; }, ']');
}

std::optional<nlohmann::json> JsonMembers::Parse(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    return std::nullopt;
  }
  return json;
}

}  // namespace jelly
