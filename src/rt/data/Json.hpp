#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rt/base/Result.hpp"

namespace velmora::rt::json {

using Value = nlohmann::json;

// Parses a whole JSON text. Syntax errors, invalid UTF-8 and anything after the value (other
// than white space) give an Error::Code::Parse error; nothing is thrown.
Result<Value> parse(std::string_view text);
Result<Value> parse(std::span<const std::uint8_t> bytes);

// Compact JSON text (indent >= 0 pretty-prints). Invalid UTF-8 inside strings is replaced by
// U+FFFD rather than failing.
std::string stringify(const Value& value, int indent = -1);

// The member `key` of an object, or nullptr when `obj` is not an object or has no such member.
const Value* find(const Value& obj, std::string_view key);
// Typed reads of an object member; the fallback when the member is missing or of another type.
std::string getString(const Value& obj, std::string_view key, std::string_view fallback = {});
double getNumber(const Value& obj, std::string_view key, double fallback = 0);
std::int64_t getInt(const Value& obj, std::string_view key, std::int64_t fallback = 0);
bool getBool(const Value& obj, std::string_view key, bool fallback = false);

}  // namespace velmora::rt::json
