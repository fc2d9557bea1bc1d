#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Dates by letter patterns, clock texts from seconds, percentages.
class VFormatter {
public:
    VFormatter() = delete;

    // The date (milliseconds since the epoch) in the device's local time by the pattern's tokens:
    // YYYY YY MMMM MMM MM M DD D A HH L NN SS EEEE EEE EE E. The pattern is read once from the
    // left, the longest token first at each place, so inserted names are never read as tokens.
    static std::string DateFormat(std::int64_t epochMs, std::string_view pattern = "YYYY-MM-DD HH:NN:SS");
    // "HH:MM:SS" (hours of 100 and more keep all digits), or "MM:SS" with the hours counted into
    // the minutes; a negative count is 0.
    static std::string TimeFormart(std::int64_t seconds, bool withHours = true);
    // part / whole x scale rounded down, as an unsigned 32-bit number; 0 for a whole of 0.
    static std::uint32_t percentFormart(std::uint32_t part, std::uint32_t whole, std::uint32_t scale = 100);
};

}  // namespace velmora
