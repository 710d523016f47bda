/*
 * Writes compact JSON by joining ready-made pieces, and reads it back through nlohmann::json. Join
 * does no escaping, so keys and values must arrive as valid JSON text.
 */
#include "savefiles/JsonMembers.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace jelly {

namespace {

template <class Items, class Format>
std::string Join(char open, const Items& items, Format format, char close) {
  std::string text(1, open);
  for (const auto& item : items) {
    // Anything beyond the opening bracket means an earlier item is there and a comma is due.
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
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // one test covers both cases.
  if (!json.is_object()) {
    return std::nullopt;
  }
  return json;
}

template <class Int>
bool JsonMembers::Take(const nlohmann::json& object, std::string_view key, Int& out) {
  const auto it = object.find(std::string(key));
  if (it == object.end()) {
    return true;
  }
  // Unsigned values are compared as such, because one beyond the std::int64_t range would not
  // survive the signed path below. 3000000000 is refused for std::int32_t and taken for
  // std::int64_t.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
      return false;
    }
    out = static_cast<Int>(value);
    return true;
  }
  if (!it->is_number_integer()) {
    return false;
  }
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
    return false;
  }
  out = static_cast<Int>(value);
  return true;
}

// The template's body is visible only here, so each integer type needs its own instantiation.
template bool JsonMembers::Take(const nlohmann::json&, std::string_view, std::int32_t&);
template bool JsonMembers::Take(const nlohmann::json&, std::string_view, std::int64_t&);

}  // namespace jelly
