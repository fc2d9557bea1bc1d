/*
 * Draws every value from one shared 64-bit Mersenne Twister, seeded from the system on first use
 * and again by seed(). unit() turns its output into a fraction from 0 up to 1, which the other
 * methods scale, compare or use to pick from weighted ranges. The generator has no lock, so use
 * from several threads needs one outside.
 */
#include "org/utils/RandomUtil.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace velmora {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen()); }

// "lo-hi" with decimal bounds.
bool parseRange(std::string_view part, int& lo, int& hi) {
    // The search starts at the second character so that a leading minus sign is not taken for the
    // separator: "-5-10" gives -5 and 10.
    auto dash = part.find('-', 1);
    if (dash == std::string_view::npos) return false;
    auto a = part.substr(0, dash), b = part.substr(dash + 1);
    return std::from_chars(a.data(), a.data() + a.size(), lo).ec == std::errc() &&
           std::from_chars(b.data(), b.data() + b.size(), hi).ec == std::errc();
}
}  // namespace

double RandomUtil::range(double min, double max, bool floor) {
    double v = min + unit() * (max - min);
    // range(1, 4) with a draw of 0.5 makes 2.5 and returns 2; the whole results are 1, 2 and 3.
    return floor ? std::floor(v) : v;
}
bool RandomUtil::boolean() { return unit() < 0.5; }
int RandomUtil::wave() { return boolean() ? 1 : -1; }
std::int64_t RandomUtil::integer(double n) { return static_cast<std::int64_t>(std::floor(unit() * n)); }
double RandomUtil::number(double n) { return unit() * n; }

bool RandomUtil::ranges(const std::vector<double>& bounds, double& out, bool wholeNumber) {
    if (bounds.empty() || bounds.size() % 2 != 0) return false;
    double total = 0;
    for (std::size_t i = 0; i < bounds.size(); i += 2) total += std::fabs(bounds[i + 1] - bounds[i]);
    // The pick is a position along all ranges laid end to end, so longer ranges come up more
    // often. With {0, 10, 20, 25} the total is 15; a pick of 12 passes the first 10 and lands 2
    // into the second, giving 22.
    double pick = unit() * total;
    for (std::size_t i = 0; i < bounds.size(); i += 2) {
        double lo = std::min(bounds[i], bounds[i + 1]), len = std::fabs(bounds[i + 1] - bounds[i]);
        // The last pair takes whatever remains, so rounding in the subtractions cannot leave the
        // loop without a value.
        if (pick < len || i + 2 == bounds.size()) {
            double v = lo + std::min(pick, len);
            out = wholeNumber ? std::floor(v) : v;
            return true;
        }
        pick -= len;
    }
    return false;
}

std::string RandomUtil::string(std::string_view ranges) {
    std::vector<std::pair<int, int>> parts;
    std::size_t start = 0;
    while (start <= ranges.size()) {
        auto comma = ranges.find(',', start);
        auto part = ranges.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int lo = 0, hi = 0;
        // Only three-character parts with a dash in the middle count; others, such as the empty
        // one after a trailing comma, are skipped. "9-0" is read as "0-9".
        if (part.size() == 3 && part[1] == '-') {
            lo = static_cast<unsigned char>(part[0]);
            hi = static_cast<unsigned char>(part[2]);
            if (lo > hi) std::swap(lo, hi);
            parts.emplace_back(lo, hi);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.empty()) return {};
    int total = 0;
    for (auto& p : parts) total += p.second - p.first + 1;
    // Each character weighs the same: for "0-9,a-z" the total is 36, and a pick of 12 passes the
    // ten digits and gives 'c'.
    int pick = static_cast<int>(integer(total));
    for (auto& p : parts) {
        int n = p.second - p.first + 1;
        if (pick < n) return std::string(1, static_cast<char>(p.first + pick));
        pick -= n;
    }
    return {};
}

std::string RandomUtil::bit(int n, std::string_view ranges) {
    std::string out;
    for (int i = 0; i < n; ++i) out += string(ranges);
    return out;
}

std::uint32_t RandomUtil::color(std::string_view red, std::string_view green, std::string_view blue) {
    auto channel = [](std::string_view r) -> std::uint32_t {
        int lo = 0, hi = 255;
        // A malformed range makes the channel 0. Bounds beyond a byte are clamped, so "300-400"
        // gives 255.
        if (!parseRange(r, lo, hi)) return 0;
        if (lo > hi) std::swap(lo, hi);
        lo = std::clamp(lo, 0, 255);
        hi = std::clamp(hi, 0, 255);
        return static_cast<std::uint32_t>(lo + integer(hi - lo + 1));
    };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

void RandomUtil::seed(std::uint64_t s) { gen().seed(s); }

}  // namespace velmora
