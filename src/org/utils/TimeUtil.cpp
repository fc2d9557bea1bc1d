/*
 * Converts between epoch times and clock or date texts through the C library. Local conversions
 * follow the device's time zone, while getTimer_Y_M_D uses UTC. The parsers fill a broken-down
 * time and let mktime turn it into seconds, so fields out of range carry into the next unit.
 */
#include "org/utils/TimeUtil.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace velmora {
namespace {
// Leading digits of a text as an integer; anything else counts as 0.
int leadingInt(std::string_view s) {
    int v = 0;
    // from_chars skips no leading space and takes no plus sign, so " 5" counts as 0, as does a
    // number too large for int.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : 0;
}
std::string pad2(std::int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}
}  // namespace

double TimeUtil::getTimeBy_H_M(std::string_view hm) {
    return getTimeBy_H_M_on(hm, static_cast<std::int64_t>(std::time(nullptr)));
}

double TimeUtil::getTimeBy_H_M_on(std::string_view hm, std::int64_t dayOfSeconds) {
    if (hm.empty()) return 0;
    auto colon = hm.find(':');
    // Without a colon the whole text is the hour: "7" means 07:00. "25:30" becomes 01:30 on the
    // next day.
    int hour = leadingInt(hm.substr(0, colon));
    int minute = colon == std::string_view::npos ? 0 : leadingInt(hm.substr(colon + 1));
    std::time_t t = static_cast<std::time_t>(dayOfSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // -1 lets mktime decide whether summer time applies at the new hour; the flag left by
    // localtime_r belongs to the original time.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));  // mktime normalises overflowing fields
}

std::string TimeUtil::formatNumber(double n) {
    char buf[64];
    // The size limit keeps the cast within long long. Other values print with up to six
    // significant digits, so 3.5 becomes "03.5".
    if (n == std::floor(n) && std::fabs(n) < 1e15)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    else
        std::snprintf(buf, sizeof buf, "%g", n);
    return n < 10 ? "0" + std::string(buf) : std::string(buf);
}

std::string TimeUtil::m_s(std::int64_t seconds) { return pad2(seconds / 60) + ":" + pad2(seconds % 60); }

std::string TimeUtil::h_m_s(std::int64_t ms) {
    // Part seconds are cut off, not rounded: 3725999 gives "01:02:05".
    std::int64_t s = ms / 1000;
    return pad2(s / 3600) + ":" + pad2((s / 60) % 60) + ":" + pad2(s % 60);
}

std::string TimeUtil::y_m_d_h_m_s(std::int64_t ms) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm l{};
    localtime_r(&t, &l);
    // tm_year counts from 1900 and tm_mon from 0, so 2024 is stored as 124 and shown as "24".
    return pad2(l.tm_year % 100) + "/" + pad2(l.tm_mon + 1) + "/" + pad2(l.tm_mday) + " " + pad2(l.tm_hour) + ":" +
           pad2(l.tm_min) + ":" + pad2(l.tm_sec);
}

std::string TimeUtil::getTimer_Y_M_D(std::int64_t ms) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm u{};
    gmtime_r(&t, &u);
    return std::to_string(u.tm_year + 1900) + "-" + std::to_string(u.tm_mon + 1) + "-" + std::to_string(u.tm_mday);
}

double TimeUtil::getTimeBy_Y_M_D_H_M(std::string_view text) {
    if (text.empty()) return 0;
    // The position check keeps substr from throwing on a short text. In "20240315 1830" the
    // character at index 8 may be anything, and a missing time reads as 00:00.
    auto part = [&](std::size_t pos, std::size_t len) { return pos < text.size() ? leadingInt(text.substr(pos, len)) : 0; };
    std::tm l{};
    l.tm_year = part(0, 4) - 1900;
    l.tm_mon = part(4, 2) - 1;
    l.tm_mday = part(6, 2);
    l.tm_hour = part(9, 2);
    l.tm_min = part(11, 2);
    l.tm_isdst = -1;
    return static_cast<double>(std::mktime(&l));
}

bool TimeUtil::isObservingDTS(std::int64_t ms) {
    auto offsetAt = [](std::time_t t) {
        std::tm l{};
        localtime_r(&t, &l);
        return l.tm_gmtoff;
    };
    std::tm aug{}, feb{};
    aug.tm_year = feb.tm_year = 2011 - 1900;
    aug.tm_mon = 7;
    feb.tm_mon = 1;
    aug.tm_mday = feb.tm_mday = 1;
    aug.tm_hour = feb.tm_hour = 12;
    aug.tm_isdst = feb.tm_isdst = -1;
    long summer = offsetAt(std::mktime(&aug)), winter = offsetAt(std::mktime(&feb));
    long now = offsetAt(static_cast<std::time_t>(ms / 1000));
    // With offsets of 7200 s in August and 3600 s in February, a time at 7200 gives true. A zone
    // whose two offsets are equal gives false.
    return now == summer && summer != winter;
}

}  // namespace velmora
