/*
 * Changes the case of first letters, trims, and cuts texts at separators. split does the cutting
 * for both formula readers, which divide first at "|" and then at "*".
 */
#include "org/utils/StringUtil.hpp"

#include <cctype>

namespace velmora {
namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
std::string changeFirst(std::string_view s, bool upper) {
    std::string out(s);
    // Only an ASCII first byte is changed; altering one byte of a longer UTF-8 character would
    // break it.
    if (!out.empty() && static_cast<unsigned char>(out[0]) < 0x80)
        out[0] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(out[0]))
                                         : std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}
}  // namespace

std::string StringUtil::onewordUp(std::string_view s) { return changeFirst(s, true); }
std::string StringUtil::onewordLower(std::string_view s) { return changeFirst(s, false); }

std::vector<std::string> StringUtil::split(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    // Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty
    // piece. The formula readers therefore return early on empty input.
    std::size_t start = 0;
    while (true) {
        auto pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, pos - start));
        start = pos + sep.size();
    }
}

std::vector<std::vector<std::string>> StringUtil::parseFormula(std::string_view s) {
    std::vector<std::vector<std::string>> out;
    if (s.empty()) return out;
    for (auto& group : split(s, "|")) out.push_back(split(group, "*"));
    return out;
}

std::map<std::string, std::string> StringUtil::reparseFormulaObject(std::string_view s, bool firstToSecond) {
    std::map<std::string, std::string> out;
    if (s.empty()) return out;
    for (auto& pair : split(s, "|")) {
        auto parts = split(pair, "*");
        // split returns at least one piece, so parts[0] exists. "5*x|3*y" gives {x: 5, y: 3} by
        // default; a pair without "*" has an empty second part, and a repeated key keeps its last
        // value.
        std::string a = parts[0], b = parts.size() > 1 ? parts[1] : std::string();
        if (firstToSecond)
            out[a] = b;
        else
            out[b] = a;
    }
    return out;
}

std::string StringUtil::ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string StringUtil::rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string StringUtil::searchStrForwardIco(std::string_view s, std::string_view target, std::string_view mark) {
    auto at = s.find(target);
    if (at == std::string_view::npos || mark.empty()) return {};
    // Searching only the text before the target keeps the mark wholly in front of it, so the
    // length below cannot go negative. In "x[coin]" with target "]", at is 6 and open is 1, giving
    // 4 characters: "coin".
    auto open = s.substr(0, at).rfind(mark);
    if (open == std::string_view::npos) return {};
    return std::string(s.substr(open + mark.size(), at - open - mark.size()));
}

std::string StringUtil::trim(std::string_view s) { return rtrim(ltrim(s)); }

}  // namespace velmora
