/*
 * Small text helpers for padding ids, removing spaces, splitting lists and matching a pattern.
 */
#include "game/util/FormatUtil.hpp"

#include <regex>

#include "org/utils/StringUtil.hpp"

namespace velmora {

std::string FormatUtil::IDFromatChange(std::string_view id) {
    if (id.size() == 1) return "00" + std::string(id);
    if (id.size() == 2) return "0" + std::string(id);
    return std::string(id);
}

// Inner spaces go too: "a b " gives "ab". Tabs stay.
std::string FormatUtil::trim(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

std::vector<std::string> FormatUtil::resolveServerData(std::string_view s) { return StringUtil::split(s, ","); }

bool FormatUtil::isEmail(std::string_view s) {
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex re(ACCOUNT_NAME_PATTERN);
    return std::regex_match(std::string(s), re);
}

}  // namespace velmora
