#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

// Why a piece of level text could not be applied; nullopt when it could.
using LevelTextError = std::optional<std::string>;

// The small grammar shared by every level record: numbers, fields and keys.
//
// A field list is fields joined by '/'; a field is a key followed by its values, each value
// preceded by ','. Numbers are written the way the level files have always held them: single
// precision, at most 7 significant digits, '.' as the decimal point, whole values without one,
// and very small or large magnitudes in exponent form ("1E-05", "1.5E+07").
class LevelText {
 public:
  struct Field {
    std::string_view key;
    std::vector<std::string_view> values;
  };

  static std::string FormatNumber(float value);
  // Decimal text (optionally signed, with a fraction and an exponent, surrounded by blanks) read
  // as a double and narrowed to float. Nothing else is a number: no hexadecimal, no infinities,
  // nothing that does not fit a float.
  static std::optional<float> ParseNumber(std::string_view text);

  // `text` without the blanks and line ends at either end.
  static std::string_view Trim(std::string_view text);
  // `text` without a leading UTF-8 byte-order mark.
  static std::string_view WithoutByteOrderMark(std::string_view text);

  // The fields of a field list, empty fields skipped.
  static std::vector<Field> SplitFields(std::string_view info);
  // `text` cut at every `separator`; n separators give n + 1 parts.
  static std::vector<std::string_view> Split(std::string_view text, char separator);

  // The index of `key` among `names`, letter case ignored.
  template <std::size_t N>
  static std::optional<std::size_t> FindKey(std::string_view key,
                                            const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
      if (EqualsIgnoreCase(key, names[i])) {
        return i;
      }
    }
    return std::nullopt;
  }
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

  // The parts one after the other (for messages).
  static std::string Concat(std::initializer_list<std::string_view> parts);
  // Outside text as a message may quote it: at most kExcerptLength characters, then "...";
  // control characters, backslashes and bytes that are not UTF-8 escaped ("\n", "\\",
  // "\x7f"), so that a binary file or a huge line prints as one short, plain line.
  static constexpr std::size_t kExcerptLength = 40;
  static std::string Excerpt(std::string_view text);

  // "KEY,x,y,z".
  static std::string VectorField(std::string_view key, const glm::vec3& v);
  // Values 1 to 3 of a field into `out`; further values are ignored.
  static LevelTextError ReadVector(const Field& field, glm::vec3& out);
};

}  // namespace jelly
