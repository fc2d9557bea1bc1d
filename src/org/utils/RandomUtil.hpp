#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Random numbers, characters and colours from one uniform generator.
class RandomUtil {
public:
    RandomUtil() = delete;
    // min + r * (max - min) with r in [0, 1); rounded down when floor is set (so max is never returned).
    static double range(double min, double max, bool floor = true);
    static bool boolean();
    static int wave();  // -1 or 1
    static std::int64_t integer(double n);  // [0, n)
    static double number(double n);  // [0, n)
    // A whole number drawn uniformly from a union of half-open ranges [a, b) given as pairs; an empty
    // or odd list gives no value (returns false).
    static bool ranges(const std::vector<double>& bounds, double& out, bool wholeNumber = true);
    // One random character from ranges such as "0-9,A-Z,a-z" (both ends included).
    static std::string string(std::string_view ranges = "0-9,A-Z,a-z");
    static std::string bit(int n, std::string_view ranges = "0-9,A-Z,a-z");
    // 24-bit colour, each channel from "lo-hi" (both included).
    static std::uint32_t color(std::string_view red = "0-255", std::string_view green = "0-255",
                               std::string_view blue = "0-255");
    // Reseeds the generator (tests).
    static void seed(std::uint64_t s);
};

}  // namespace velmora
