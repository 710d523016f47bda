/*
 * Reads and writes the grammar of level records. Reading cuts a field list at '/' and each field
 * at ',', and ReadVector then has ParseNumber check and convert the values; writing goes the other
 * way, from VectorField through FormatNumber. The split parts and trimmed texts are views into the
 * caller's text, which must outlive them. Nothing is kept between calls, and input that does not
 * fit comes back as nullopt or as a message.
 */
#include "levelfiles/LevelText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace jelly {

namespace {

// Also the upper limit of fixed notation: exponent 6 still prints as 1234567, exponent 7 switches
// to "1E+07".
constexpr int kSignificantDigits = 7;
// Fixed notation is used while the decimal exponent lies strictly between these.
constexpr int kLowestFixedExponent = -5;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Skips a run of digits; answers how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) {
    ++pos;
  }
  return pos - start;
}

// [sign] digits [. digits] [(e|E) [sign] digits], with a digit before or after the point.
bool IsDecimal(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    ++pos;
  }
  std::size_t digits = SkipDigits(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    digits += SkipDigits(text, pos);
  }
  // Accepts "5." and ".5" but not "." or a lone sign, which hold no digit at all.
  if (digits == 0) {
    return false;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      ++pos;
    }
    if (SkipDigits(text, pos) == 0) {
      return false;
    }
  }
  return pos == text.size();
}

}  // namespace

std::string LevelText::FormatNumber(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Infinity" : "-Infinity";
  }
  if (value == 0.0f) {
    return "0";  // negative zero too
  }
  // The value rounded to 7 significant digits: "d.dddddde[+-]x".
  char buffer[32];
  // Rounding comes first, so everything below works on the rounded digits and exponent. 12.5 gives
  // "1.250000e+01", hence digits "125" and exponent 1. The sign is left out here and put back in
  // front of the result.
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                static_cast<double>(std::fabs(value)));
  const std::string_view scientific(buffer);
  const std::size_t e = scientific.find('e');
  std::string digits;
  digits += scientific[0];
  digits += scientific.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int exponent = std::atoi(buffer + e + 1);

  std::string out = value < 0 ? "-" : "";
  // The rounded exponent decides. The float nearest 0.0001 lies just below it, yet rounds to
  // 1.000000e-04 and so stays fixed as "0.0001"; 0.00001 has exponent -5 and takes the exponent
  // form.
  if (exponent > kLowestFixedExponent && exponent < kSignificantDigits) {
    if (exponent < 0) {
      out += "0.";
      // The first digit belongs at decimal place -exponent: 0.00125 has exponent -3, so two zeros
      // go between the point and "125".
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        // Puts back the zeros stripped above: 1200 has digits "12" and exponent 3, so whole is 4
        // and two zeros follow.
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) {
    out += '0';
  }
  return out + magnitude;
}

std::optional<float> LevelText::ParseNumber(std::string_view text) {
  text = Trim(text);
  // This check must come before from_chars, which would also take "inf" and "nan". It also
  // guarantees at least one digit, so front() below has a character to read.
  if (!IsDecimal(text)) {
    return std::nullopt;
  }
  // from_chars takes no leading '+'.
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Catches values outside the range of a double, such as "1e999".
  if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  const auto narrowed = static_cast<float>(parsed);
  // 1e39 fits a double but not a float, so the range has to be checked again after narrowing.
  if (!std::isfinite(narrowed)) {
    return std::nullopt;
  }
  return narrowed;
}

std::string_view LevelText::Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string_view LevelText::WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.starts_with(kMark)) {
    text.remove_prefix(kMark.size());
  }
  return text;
}

// An empty text gives one empty part, so the result always has a front element; SplitFields relies
// on that.
std::vector<std::string_view> LevelText::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<LevelText::Field> LevelText::SplitFields(std::string_view info) {
  std::vector<Field> fields;
  for (std::string_view part : Split(info, '/')) {
    // Empty parts come from an empty list, a leading or trailing '/', or two in a row.
    if (part.empty()) {
      continue;
    }
    std::vector<std::string_view> items = Split(part, ',');
    // "TRANSLATE,1,2,3" becomes the key TRANSLATE with three values; a field without ',' has a key
    // and no values.
    Field field{items.front(), {}};
    field.values.assign(items.begin() + 1, items.end());
    fields.push_back(std::move(field));
  }
  return fields;
}

bool LevelText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

std::string LevelText::Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    out += part;
  }
  return out;
}

namespace {

// The bytes of the UTF-8 character that starts `text`, or 0 where none does.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so `text` must not be empty; the loop in Excerpt ensures it.
  const unsigned char lead = byte(0);
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so none of them
  // counts as a lead byte.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string LevelText::Excerpt(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t characters = 0;
  // The limit counts characters of the input, not of the output: a byte shown as "\x1b" counts
  // once but prints four characters.
  while (!text.empty() && characters < kExcerptLength) {
    const auto c = static_cast<unsigned char>(text.front());
    std::size_t taken = 1;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (const std::size_t length = Utf8Length(text); length > 0) {
      out += text.substr(0, length);
      // A multi-byte character is taken whole, so the cut at the limit never splits one.
      taken = length;
    } else {
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
    }
    text.remove_prefix(taken);
    ++characters;
  }
  if (!text.empty()) {
    out += "...";
  }
  return out;
}

std::string LevelText::VectorField(std::string_view key, const glm::vec3& v) {
  std::string out(key);
  for (int i = 0; i < 3; ++i) {
    out += ',';
    out += FormatNumber(v[i]);
  }
  return out;
}

LevelTextError LevelText::ReadVector(const Field& field, glm::vec3& out) {
  if (field.values.size() < 3) {
    return Concat({"field ", field.key, " needs three numbers"});
  }
  for (int i = 0; i < 3; ++i) {
    const std::optional<float> number = ParseNumber(field.values[static_cast<std::size_t>(i)]);
    if (!number) {
      return Concat({"'", Excerpt(field.values[static_cast<std::size_t>(i)]),
                     "' is not a number (field ", field.key, ")"});
    }
    // Components are stored as they are read, so an error in the second value leaves the first
    // already overwritten. Callers that need all or nothing pass a temporary.
    out[i] = *number;
  }
  return std::nullopt;
}

}  // namespace jelly
