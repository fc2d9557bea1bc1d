/*
 * Turns times and ratios into display values without keeping state between calls. DateFormat()
 * computes the text of every token up front and then scans the pattern once, while the other two
 * work by plain arithmetic.
 */
#include "lib/utils/VFormatter.hpp"

#include <array>
#include <cmath>
#include <ctime>

namespace velmora {

namespace {

// Indexed by tm_mon, which counts from 0 for January; the day table below is indexed by tm_wday,
// with Sunday as 0.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday", "Monday", "TuesDay", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string VFormatter::DateFormat(std::int64_t epochMs, std::string_view pattern) {
    // Floor rather than truncation keeps times before the epoch in the right second: -1 ms becomes
    // second -1, not 0.
    const auto secs = static_cast<std::time_t>(std::floor(static_cast<double>(epochMs) / 1000.0));
    std::tm t{};
    localtime_r(&secs, &t);
    const std::string year = std::to_string(t.tm_year + 1900);
    const std::string month = kMonths[static_cast<std::size_t>(t.tm_mon)];
    const std::string day = kDays[static_cast<std::size_t>(t.tm_wday)];
    // Tokens, longest first within each letter.
    const std::array<std::pair<std::string_view, std::string>, 17> tokens = {{
        {"YYYY", year},
        {"YY", year.substr(year.size() >= 2 ? year.size() - 2 : 0)},
        {"MMMM", month},
        {"MMM", month.substr(0, 3)},
        {"MM", two(t.tm_mon + 1)},
        {"M", std::to_string(t.tm_mon + 1)},
        {"DD", two(t.tm_mday)},
        {"D", std::to_string(t.tm_mday)},
        {"A", t.tm_hour < 12 ? "AM" : "PM"},
        {"HH", two(t.tm_hour)},
        {"L", std::to_string(t.tm_hour % 12)},
        {"NN", two(t.tm_min)},
        {"SS", two(t.tm_sec)},
        {"EEEE", day},
        {"EEE", day.substr(0, 3)},
        {"EE", "0" + std::to_string(t.tm_wday + 1)},
        {"E", std::to_string(t.tm_wday + 1)},
    }};
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const auto& [token, text] : tokens) {
            // Near the end of the pattern compare() takes just the characters left, so a longer
            // token fails to match instead of reading past the end.
            if (pattern.compare(i, token.size(), token) == 0) {
                out += text;
                i += token.size();
                matched = true;
                break;
            }
        }
        // Characters that start no token, such as '-' or ':', are copied as they stand.
        if (!matched) out.push_back(pattern[i++]);
    }
    return out;
}

std::string VFormatter::TimeFormart(std::int64_t seconds, bool withHours) {
    if (seconds < 0) seconds = 0;
    // For 3725 seconds this gives 1, 2 and 5: "01:02:05" with hours, or "62:05" without.
    const std::int64_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    auto pad = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (withHours) return pad(h) + ":" + pad(m) + ":" + pad(s);
    return pad(h * 60 + m) + ":" + pad(s);
}

std::uint32_t VFormatter::percentFormart(std::uint32_t part, std::uint32_t whole, std::uint32_t scale) {
    if (whole == 0) return 0;
    const double r = std::floor(static_cast<double>(part) / static_cast<double>(whole) * static_cast<double>(scale));
    // The result can exceed 32 bits, and converting such a double directly would be undefined, so
    // it is wrapped first: 5 / 1 at scale 1000000000 gives 5000000000, which becomes 705032704.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::fmod(r, 4294967296.0)));
}

}  // namespace velmora
