/*
 * Shared reading and writing of the fields that coloured blocks have in common. A reader returns a
 * message when a field is refused and nullopt when it was taken.
 */
#include "editor/PlacedInfo.h"

#include <charconv>
#include <cstdint>

#include "engine/GameObject.h"

namespace jelly {

LevelTextError PlacedInfo::ApplyPlaceField(int key, const LevelText::Field& field,
                                           GameObject& object) {
  switch (key) {
    case 0:
      return ApplyTranslate(field, object);
    case 1:
      return ApplyRotation(field, object);
    // Every key but 0 and 1 lands here, so a record has to handle its own further keys, such as
    // the id, before passing a field on.
    default:
      return ApplyParent(field, object);
  }
}

std::string PlacedInfo::ParentField(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  if (parent == nullptr) {
    return "";
  }
  return std::string("PARENT") + SEP + parent->gameObject().name();
}

std::string PlacedInfo::IdField(int id) {
  return std::string("ID") + SEP + std::to_string(id);
}

LevelTextError PlacedInfo::ReadShortId(const LevelText::Field& field, int& out) {
  if (field.values.empty()) {
    return LevelText::Concat({"field ", field.key, " needs a number"});
  }
  std::string_view text = field.values.front();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  // from_chars takes no leading plus, so "+7" is cut to "7". "+-7" keeps its plus and is refused
  // instead of being read as -7.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  std::int16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "3.5", where parsing stops after the 3, and 40000 fails as out of range.
  // `out` is written only on success.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return LevelText::Concat({"'", LevelText::Excerpt(field.values.front()),
                              "' is not an id of 16 bits (field ", field.key, ")"});
  }
  out = value;
  return std::nullopt;
}

}  // namespace jelly
