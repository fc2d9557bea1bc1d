#pragma once
// Local-calendar cases: a UTC date as epoch seconds, and a guard that runs a case in a time zone
// and gives the machine's back afterwards.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace velmora::testing {

inline std::int64_t utcSeconds(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&tm));
}

class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (m_old.empty()) ::unsetenv("TZ");
        else ::setenv("TZ", m_old.c_str(), 1);
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string m_old;
};

}  // namespace velmora::testing
