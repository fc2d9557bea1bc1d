#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Small text operations (UTF-8 aware where a character is meant).
class StringUtil {
public:
    StringUtil() = delete;
    // First character upper-cased; the rest unchanged.
    static std::string onewordUp(std::string_view s);
    static std::string onewordLower(std::string_view s);
    // "a*b|c*d" -> {{"a","b"},{"c","d"}}; empty for an empty text.
    static std::vector<std::vector<std::string>> parseFormula(std::string_view s);
    // "a*b|c*d" -> {b: a, d: c}, or {a: b, c: d} when firstToSecond is set.
    static std::map<std::string, std::string> reparseFormulaObject(std::string_view s, bool firstToSecond = false);
    static std::string trim(std::string_view s);
    static std::string ltrim(std::string_view s);
    static std::string rtrim(std::string_view s);
    static std::vector<std::string> split(std::string_view s, std::string_view sep);
    // The part of the text between the last `mark` before the first occurrence of `target` and
    // that occurrence ("" when either is missing).
    static std::string searchStrForwardIco(std::string_view s, std::string_view target, std::string_view mark = "[");
};

}  // namespace velmora
