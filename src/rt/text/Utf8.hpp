#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::rt::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// A copy of `text` that is valid UTF-8: every byte that does not start a well-formed sequence
// (bad lead byte, truncated or overlong sequence, surrogate, value above U+10FFFF) and every NUL
// becomes U+FFFD. Pango refuses invalid UTF-8, so all outside text goes through this first.
std::string sanitize(std::string_view text);

// Decodes the code point at byte `pos` of valid UTF-8 and moves `pos` past it.
char32_t next(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of `cp` (U+FFFD for values that are not scalar values).
void append(std::string& out, char32_t cp);

// Code points in valid UTF-8.
std::size_t length(std::string_view text);
// Byte offset of code point `index` (clamped to the end).
std::size_t byteOffset(std::string_view text, std::size_t index);
// Code point index of byte offset `offset` (clamped to the end).
std::size_t charIndex(std::string_view text, std::size_t offset);

// Turns "\r\n" and lone "\r" into "\n".
std::string normalizeNewlines(std::string_view text);

}  // namespace velmora::rt::utf8
