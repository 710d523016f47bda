#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace jelly {

// A parameterised case's name from its text: letters and digits kept, signs and points spelt
// out, anything else an underscore; the case's index first keeps names apart that read alike.
inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index) + "_";
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (c == '-') {
      name += "minus";
    } else if (c == '+') {
      name += "plus";
    } else if (c == '.') {
      name += "point";
    } else {
      name += '_';
    }
  }
  return text.empty() ? name + "empty" : name;
}

}  // namespace jelly
