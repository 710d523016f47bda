#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jelly::ui {

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
// The number of code points in `text`.
std::size_t CountCodepoints(std::string_view text);
// `text` without its last code point.
std::string DropLastCodepoint(std::string_view text);

}  // namespace jelly::ui
