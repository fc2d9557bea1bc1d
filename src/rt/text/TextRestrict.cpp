/*
 * Turns a restrict pattern into code point ranges flagged accept or refuse, then tests characters
 * against them. parse() decodes the sanitized pattern into items before it builds ranges, and
 * allows() scans the finished list with the default as its starting answer.
 */
#include "rt/text/TextRestrict.hpp"

#include <string>

#include "rt/text/Utf8.hpp"

namespace velmora::rt {

TextRestrict TextRestrict::parse(std::string_view pattern) {
    TextRestrict r;
    r.m_acceptAll = false;
    const std::string text = utf8::sanitize(pattern);
    // Decode first so ranges work on code points, remembering which were escaped.
    struct Item {
        char32_t cp;
        bool escaped;
    };
    std::vector<Item> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = utf8::next(text, pos);
        bool escaped = false;
        // A backslash that ends the pattern has nothing to escape, so it stays an ordinary
        // character.
        if (cp == U'\\' && pos < text.size()) {
            cp = utf8::next(text, pos);
            escaped = true;
        }
        items.push_back({cp, escaped});
    }
    // The loop below meets this same "^" and flips accept, so "^a" gives default true plus a
    // refused "a".
    r.m_default = !items.empty() && items.front().cp == U'^' && !items.front().escaped;
    bool accept = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'^' && !it.escaped) {
            accept = !accept;
            continue;
        }
        // "x-y" is a range; a "-" at either end of the pattern is the character itself.
        if (i + 2 < items.size() && items[i + 1].cp == U'-' && !items[i + 1].escaped) {
            char32_t lo = it.cp;
            char32_t hi = items[i + 2].cp;
            // allows() needs lo <= hi, so "z-a" is stored as a-z.
            if (lo > hi) std::swap(lo, hi);
            r.m_entries.push_back({lo, hi, accept});
            i += 2;
            continue;
        }
        r.m_entries.push_back({it.cp, it.cp, accept});
    }
    return r;
}

bool TextRestrict::allows(char32_t cp) const {
    if (m_acceptAll) return true;
    bool ok = m_default;
    for (const auto& e : m_entries) {
        if (cp >= e.lo && cp <= e.hi) ok = e.accept;
    }
    return ok;
}

}  // namespace velmora::rt
