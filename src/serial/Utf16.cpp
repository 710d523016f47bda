/*
 * Converts between UTF-16 and UTF-8 so that any run of code units survives the round trip, even
 * unpaired surrogates. Utf16ToUtf8 joins proper pairs and hands each code to AppendUtf8.
 * Utf8ToUtf16 steps through the bytes with DecodeAt and splits large codes into pairs again.
 */
#include "serial/Utf16.h"

#include <cstdint>

namespace jelly {
namespace {

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

// Picks the shortest form by size and does not refuse surrogates: a lone 0xD83D becomes ED A0 BD.
void AppendUtf8(std::string& out, char32_t code) {
  auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

// The code point of the well-formed sequence at `pos` and its length in bytes; length 0 when
// the bytes there are not one.
struct Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};

Sequence DecodeAt(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
  std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    return {lead, 1};
  }
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // Leads below 0xC2 are continuation bytes or could only start an overlong two-byte form; those
  // above 0xF4 would pass U+10FFFF. The size check keeps byte(i) inside the text.
  if (lead < 0xC2 || lead > 0xF4 || pos + length > text.size()) {
    return {};
  }
  // The mask strips the length marker from the lead: 0x1F, 0x0F or 0x07 for two, three or four
  // bytes.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {};
    }
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes. E0 80 80 decodes to 0 and is
  // refused, while surrogate codes pass on purpose.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF) {
    return {};
  }
  return {code, length};
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the
      // low half.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, unit);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    Sequence sequence = DecodeAt(text, pos);
    if (sequence.length == 0) {
      out.push_back(u'\uFFFD');
      // Moving one byte, not a whole sequence, lets a valid character right after a bad lead still
      // be read.
      ++pos;
      continue;
    }
    if (sequence.code >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((sequence.code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((sequence.code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(sequence.code));
    }
    pos += sequence.length;
  }
  return out;
}

}  // namespace jelly
