/*
 * Checks, decodes and encodes UTF-8, and converts between character and byte positions. sanitize()
 * and next() share one strict decoder and step a single byte past anything it rejects, so a scan
 * cannot stall. The functions keep no state between calls; a caller walking a text holds the
 * position itself and passes it to next().
 */
#include "rt/text/Utf8.hpp"

namespace velmora::rt::utf8 {

namespace {

// Length of the well-formed sequence starting at text[pos], or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t pos, char32_t& cp) {
    // Needs pos < text.size(), which both callers check. On a 0 return cp may hold a partial value
    // and must not be used.
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 and up would exceed U+10FFFF,
    // so they fall through to the 0 return along with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > text.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below its
    // minimum of 0x800, and F4 90 80 80 to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const std::size_t len = sequenceLength(text, pos, cp);
        // Only one byte is dropped, so a valid character right after a broken lead byte survives.
        // A text ending in the truncated pair E2 82 yields two replacements.
        if (len == 0 || cp == 0) {
            append(out, kReplacement);
            pos += 1;
            continue;
        }
        out.append(text.substr(pos, len));
        pos += len;
    }
    return out;
}

char32_t next(std::string_view text, std::size_t& pos) {
    // At the end pos stays put and 0 comes back; sanitized text holds no NUL, so there 0 can only
    // mean the end.
    if (pos >= text.size()) return 0;
    char32_t cp = 0;
    const std::size_t len = sequenceLength(text, pos, cp);
    if (len == 0) {
        pos += 1;
        return kReplacement;
    }
    pos += len;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        // Counts every byte that is not a continuation byte, so C3 A9 is one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) next(text, pos);
    return pos;
}

std::size_t charIndex(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    // An offset inside a character counts that character too, because its lead byte is included:
    // offset 1 in C3 A9 gives 1.
    return length(text.substr(0, offset));
}

std::string normalizeNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            // Skipping the paired "\n" keeps "\r\n" one line break, while "\r\r\n" becomes two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace velmora::rt::utf8
