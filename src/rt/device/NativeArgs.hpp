#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora::rt::native {

// The text form of a native argument: strings as they are, numbers and booleans printed, null and
// containers absent.
[[nodiscard]] std::optional<std::string> text(const nlohmann::json& v);
// The argument at index as text, absent when missing.
[[nodiscard]] std::optional<std::string> textArg(const nlohmann::json& args, std::size_t index);
// A list of [key, value] pairs (the form the kits take their records in) as a map; malformed
// entries and entries with an absent value are skipped, a later key wins.
std::map<std::string, std::string> pairs(const nlohmann::json& list);
// The pairs of a call that takes one list of pairs: normally the first argument; a caller that
// passed the pairs themselves as the arguments is understood too.
std::map<std::string, std::string> pairsArgument(const nlohmann::json& args);
// Whole-number form of a text or number argument, absent when it does not read as one.
[[nodiscard]] std::optional<long long> integer(const nlohmann::json& v);

}  // namespace velmora::rt::native
