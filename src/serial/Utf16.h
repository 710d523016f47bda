#pragma once

#include <string>
#include <string_view>

namespace jelly {

// UTF-16 code units to UTF-8. A surrogate without its partner (scrambled text is full of them)
// is written in its three-byte form, so every sequence of code units comes back unchanged.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16 code units, reading the three-byte surrogate forms back as the units they
// were. Bytes that do not form a character become U+FFFD, one per byte.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace jelly
