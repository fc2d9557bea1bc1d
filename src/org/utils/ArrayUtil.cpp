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

}  // namespace velmora
