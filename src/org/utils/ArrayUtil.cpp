#include "org/utils/ArrayUtil.hpp"

#include <cstdlib>

namespace velmora {

std::optional<double> ArrayUtil::numberOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (end && *end == '\0') return d;
    }
    return std::nullopt;
}

nlohmann::json& ArrayUtil::orderByKey(nlohmann::json& arr, std::string_view key) {
    if (!arr.is_array()) return arr;
    std::string k(key);
    auto field = [&](const nlohmann::json& e) -> std::optional<double> {
        if (!e.is_object()) return std::nullopt;
        auto it = e.find(k);
        return it == e.end() ? std::nullopt : numberOf(*it);
    };
    std::sort(arr.begin(), arr.end(),
              [&](const nlohmann::json& a, const nlohmann::json& b) { return numericLess(field(a), field(b)); });
    return arr;
}

std::vector<std::int64_t> ArrayUtil::meanNum(std::int64_t n,
                                             const std::vector<std::pair<std::int64_t, std::int64_t>>& table) {
    for (const auto& [threshold, size] : table) {
        if (threshold < n && size > 0) {
            std::vector<std::int64_t> parts;
            if (n % size) parts.push_back(n % size);
            for (std::int64_t i = 0; i < n / size; ++i) parts.push_back(size);
            return parts;
        }
    }
    return {n};
}

std::vector<std::int64_t> ArrayUtil::splitNum(std::int64_t total, std::int64_t min, std::int64_t max, int count) {
    std::vector<std::int64_t> parts;
    if (total <= 0) return parts;
    if (min < 1) min = 1;
    if (max < min) max = min;
    std::int64_t left = total;
    auto pick = [&] { return min + RandomUtil::integer(static_cast<double>(max - min + 1)); };
    if (count > 0) {
        for (int i = 0; i + 1 < count && left > 0; ++i) {
            std::int64_t p = std::min(pick(), left);
            parts.push_back(p);
            left -= p;
        }
        if (left > 0) parts.push_back(left);
        return parts;
    }
    while (left > 0) {
        std::int64_t p = std::min(pick(), left);
        parts.push_back(p);
        left -= p;
    }
    return parts;
}

}  // namespace velmora
