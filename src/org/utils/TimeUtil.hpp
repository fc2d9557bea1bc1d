#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Time texts and conversions. Times in seconds or milliseconds since the Unix epoch.
class TimeUtil {
public:
    TimeUtil() = delete;
    static double getMillSecoundsBySeconds(double seconds) { return seconds * 1000.0; }
    static double getTimeBySeconds(double seconds) { return seconds; }
    // "HH:MM" -> seconds since the epoch of that local time on the device's current date (out of
    // range parts carry over); 0 for an empty text; malformed parts count as 0.
    static double getTimeBy_H_M(std::string_view hm);
    // Same, on the calendar date of the given local time (seconds since the epoch).
    static double getTimeBy_H_M_on(std::string_view hm, std::int64_t dayOfSeconds);
    // Below 10: "0" + n; otherwise n unchanged.
    static std::string formatNumber(double n);
    // Seconds -> "MM:SS" (minutes not limited to two digits).
    static std::string m_s(std::int64_t seconds);
    // A duration in ms -> "HH:MM:SS" (hours not wrapped).
    static std::string h_m_s(std::int64_t ms);
    // ms since the epoch -> local "YY/MM/DD HH:MM:SS".
    static std::string y_m_d_h_m_s(std::int64_t ms);
    // ms since the epoch -> UTC "Y-M-D" without zero filling.
    static std::string getTimer_Y_M_D(std::int64_t ms);
    // "YYYYMMDD?HHMM" local time -> seconds since the epoch; 0 for an empty text.
    static double getTimeBy_Y_M_D_H_M(std::string_view text);
    // True when the device's time-zone offset at that time equals its offset on 1 August 2011 and
    // differs from its offset on 1 February 2011 (summer time in force).
    static bool isObservingDTS(std::int64_t ms);
};

}  // namespace velmora
