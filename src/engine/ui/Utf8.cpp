/*
 * Converts between UTF-8 bytes and code points, and counts or trims text by code point. Decoding
 * does not stop at bad input but puts a replacement character in its place, and counting goes
 * through the same decoder, so the two agree.
 */
#include "engine/ui/Utf8.h"

namespace jelly::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. Anything lower is an overlong form and is
    // rejected: C0 80 decodes to 0, below 0x80.
    char32_t least = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
      least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
      least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
      least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int read = 0;
    // Stops at the first byte that is no continuation and leaves it for the next round, so E2 41
    // gives U+FFFD and then "A".
    while (read < extra && i + 1 + static_cast<std::size_t>(read) < text.size() &&
           Continuation(static_cast<unsigned char>(text[i + 1 + static_cast<std::size_t>(read)]))) {
      cp = cp << 6 |
           (static_cast<unsigned char>(text[i + 1 + static_cast<std::size_t>(read)]) & 0x3F);
      ++read;
    }
    i += 1 + static_cast<std::size_t>(read);
    if (read < extra || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
    } else {
      out.push_back(cp);
    }
  }
  return out;
}

// Each continuation byte holds six bits and the lead byte the rest: U+20AC becomes E2 82 AC. The
// value is not checked here.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t CountCodepoints(std::string_view text) {
  return DecodeUtf8(text).size();
}

std::string DropLastCodepoint(std::string_view text) {
  std::size_t end = text.size();
  // For "a" followed by E2 82 AC, end goes from 4 to 2, and cutting the lead byte leaves "a".
  while (end > 0 && Continuation(static_cast<unsigned char>(text[end - 1]))) {
    --end;
  }
  // A lone run of continuation bytes goes whole; otherwise drop the lead byte too.
  return std::string(text.substr(0, end == 0 ? 0 : end - 1));
}

}  // namespace jelly::ui
