#include "rt/device/NativeArgs.hpp"

#include <charconv>
#include <cmath>

namespace velmora::rt::native {

std::optional<std::string> text(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return std::nullopt;
}

std::optional<std::string> textArg(const nlohmann::json& args, std::size_t index) {
    if (!args.is_array() || index >= args.size()) return std::nullopt;
    return text(args[index]);
}

std::map<std::string, std::string> pairs(const nlohmann::json& list) {
    std::map<std::string, std::string> out;
    if (!list.is_array()) return out;
    for (const auto& item : list) {
        if (!item.is_array() || item.size() != 2) continue;
        auto key = text(item[0]);
        auto value = text(item[1]);
        if (key && value) out[*key] = *value;
    }
    return out;
}

std::map<std::string, std::string> pairsArgument(const nlohmann::json& args) {
    if (!args.is_array() || args.empty()) return {};
    const auto& first = args[0];
    if (first.is_array() && !first.empty() && !first[0].is_array()) return pairs(args);
    return pairs(first);
}

std::optional<long long> integer(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_unsigned()) return static_cast<long long>(v.get<unsigned long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        long long n = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec == std::errc() && ptr == s.data() + s.size() && !s.empty()) return n;
    }
    return std::nullopt;
}

}  // namespace velmora::rt::native
