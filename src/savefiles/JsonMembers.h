#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace jelly {

// The small JSON texts of the progress and energy files: members in a fixed order with no
// spaces on writing, and a tolerant but type-checked read that never throws.
class JsonMembers {
 public:
  // {"a":1,"b":true} from already formatted values, in the order given.
  static std::string Object(
      std::initializer_list<std::pair<std::string_view, std::string>> members);
  // [a,b] from already formatted values.
  static std::string Array(const std::vector<std::string>& items);
  static std::string Bool(bool value) { return value ? "true" : "false"; }

  // The text as a JSON object, or nullopt when it is not one.
  static std::optional<nlohmann::json> Parse(std::string_view text);

  // Takes the member `key` into `out` when it is an integer that fits. An absent member leaves
  // `out` as it is; false when the member holds anything else. For std::int32_t and
  // std::int64_t.
  template <class Int>
  static bool Take(const nlohmann::json& object, std::string_view key, Int& out);
};

}  // namespace jelly
