/*
 * Table tests for formatting dates, durations and shares of a whole. Date cases pass through at(),
 * which turns local calendar fields into milliseconds, and the formatter turns these back into
 * local fields. Both directions must see the same zone, so the fixture holds it for the whole test
 * and the expected texts do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "lib/utils/VFormatter.hpp"
#include "support/TimeZone.hpp"

using namespace velmora;

namespace {

// Local dates in a fixed zone: the formatter reads the device's local time.
class VFormatterTest : public ::testing::Test {
protected:
    // Milliseconds of a local date and time.
    static std::int64_t at(int y, int mon, int d, int h = 0, int mi = 0, int s = 0) {
        // std::tm counts years from 1900 and months from 0, so April 2026 becomes 126 and 3.
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mon - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = s;
        // A negative value lets mktime work out by itself whether daylight saving time applies.
        t.tm_isdst = -1;
        // The cast comes before the multiplication, so the product is formed in 64 bits.
        return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
    }
    velmora::testing::TimeZone m_zone{"Asia/Tokyo"};
};

TEST_F(VFormatterTest, DateFormatTable) {
    struct Case {
        std::int64_t date;
        const char* pattern;
        const char* text;
    };
    // E numbers the weekdays from Sunday as 1 to Saturday as 7, and EE pads to two digits. L
    // counts hours from 0 to 11, so 12:30 gives 0 PM. In YYY the first two letters are taken as
    // the year and the third stays as text.
    const std::vector<Case> cases = {
        {at(2026, 4, 5, 9, 3, 7), "YYYY-MM-DD HH:NN:SS", "2026-04-05 09:03:07"},
        {at(2026, 4, 5, 9, 3, 7), "YY/M/D", "26/4/5"},
        {at(2026, 10, 1), "MM", "10"},
        {at(2026, 12, 31), "MM MMMM MMM", "12 December Dec"},
        {at(2026, 3, 2), "MMMM", "March"},    // its M is not read again as a month number
        {at(2026, 5, 2), "MMMM D", "May 2"},
        {at(2026, 4, 2), "MMMM", "April"},    // nor its A as AM/PM
        {at(2026, 8, 2), "MMM", "Aug"},
        {at(2026, 12, 30), "EEEE", "Wednesday"},
        {at(2026, 12, 29), "EEEE EEE", "TuesDay Tue"},  // the name as spelt
        {at(2026, 12, 30), "EE E", "04 4"},
        {at(2026, 12, 27), "EE EEE", "01 Sun"},
        {at(2026, 12, 26), "E", "7"},
        {at(2026, 6, 1, 12, 30), "L A HH", "0 PM 12"},
        {at(2026, 6, 1, 0, 5), "L A", "0 AM"},
        {at(2026, 6, 1, 23, 5), "L A", "11 PM"},
        {at(2026, 6, 1, 11, 59), "A", "AM"},
        {at(2026, 6, 1), "YYY xYz", "26Y xYz"},
        {at(2026, 6, 1), "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VFormatter::DateFormat(c.date, c.pattern), c.text) << c.pattern;
    // Only the padded number is compared here, next to the name of each month; spelling is left to
    // the table.
    for (int m = 1; m <= 12; ++m) {
        const std::string text = VFormatter::DateFormat(at(2026, m, 15), "MM MMMM");
        EXPECT_EQ(text.substr(0, 2), (m < 10 ? "0" : "") + std::to_string(m));
    }
    EXPECT_EQ(VFormatter::DateFormat(at(2026, 4, 5, 9, 3, 7)), "2026-04-05 09:03:07");
}

TEST_F(VFormatterTest, TimeAndPercentTables) {
    struct T {
        std::int64_t seconds;
        bool hours;
        const char* text;
    };
    // 3725 seconds are 1 h 2 min 5 s; without hours the minutes run on to 62. Negative input
    // counts as zero, and hours may grow past two digits.
    for (const auto& c : std::vector<T>{{3725, true, "01:02:05"},
                                        {3725, false, "62:05"},
                                        {-5, true, "00:00:00"},
                                        {-5, false, "00:00"},
                                        {360000, true, "100:00:00"},
                                        {59, false, "00:59"},
                                        {600, false, "10:00"},
                                        {0, true, "00:00:00"}})
        EXPECT_EQ(VFormatter::TimeFormart(c.seconds, c.hours), c.text) << c.seconds;

    struct P {
        std::uint32_t part, whole, scale, result;
    };
    // The result is part * scale / whole, cut down: 200 / 3 gives 66. A zero whole gives 0. In the
    // last row 8000000000 does not fit 32 bits and wraps to 8000000000 - 4294967296 = 3705032704.
    for (const auto& c : std::vector<P>{{1, 3, 100, 33}, {2, 3, 100, 66}, {5, 0, 100, 0}, {0, 0, 100, 0},
                                        {3, 3, 100, 100}, {1, 8, 1000, 125}, {4000000000u, 1, 2, 3705032704u}})
        EXPECT_EQ(VFormatter::percentFormart(c.part, c.whole, c.scale), c.result) << c.part << "/" << c.whole;
}

}  // namespace
