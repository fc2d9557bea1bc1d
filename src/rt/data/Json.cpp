/*
 * Wraps the JSON library so that parse failures come back as Error values and mismatched reads
 * give a fallback. parse() scans the text for NUL bytes and for nesting depth before the library
 * sees it, and the byte overload forwards to the text one. The typed getters share find(), so a
 * non-object and a missing key take the same fallback path. Nothing here keeps state between
 * calls.
 */
#include "rt/data/Json.hpp"

#include <cmath>
#include <limits>

namespace velmora::rt::json {

namespace {
// Deeper nesting is refused: building, printing and freeing such values recurses.
constexpr int kMaxDepth = 512;

// Counts open brackets in one pass without recursion, skipping those inside strings: 512 nested
// arrays pass, the 513th opening bracket returns true. Surplus or mismatched closers are not
// judged here; the library parser rejects them afterwards.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped character never ends the string, so in "a\"[" the bracket still counts as
            // text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

Result<Value> parse(std::string_view text) {
    // JSON text never holds a raw NUL (control characters inside strings must be escaped);
    // rejecting it here also catches NUL padding after the value.
    if (text.find('\0') != std::string_view::npos) return Error{Error::Code::Parse, "NUL byte in JSON text"};
    if (nestsTooDeep(text))
        return Error{Error::Code::Parse, "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    try {
        return Value::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const std::exception& e) {
        return Error{Error::Code::Parse, e.what()};
    }
}

Result<Value> parse(std::span<const std::uint8_t> bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string stringify(const Value& value, int indent) {
    try {
        return value.dump(indent, ' ', false, Value::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";
    }
}

const Value* find(const Value& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    // Points into obj, so it is good only while that member stays in place.
    return it == obj.end() ? nullptr : &*it;
}

std::string getString(const Value& obj, std::string_view key, std::string_view fallback) {
    const Value* v = find(obj, key);
    if (!v || !v->is_string()) return std::string(fallback);
    return v->get<std::string>();
}

double getNumber(const Value& obj, std::string_view key, double fallback) {
    const Value* v = find(obj, key);
    if (!v || !v->is_number()) return fallback;
    return v->get<double>();
}

std::int64_t getInt(const Value& obj, std::string_view key, std::int64_t fallback) {
    const Value* v = find(obj, key);
    if (!v || !v->is_number()) return fallback;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            // Values above the int64 maximum clamp to it; a plain cast would turn 2^64-1 into -1.
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(u);
        }
        return v->get<std::int64_t>();
    }
    const double d = v->get<double>();
    if (!std::isfinite(d)) return fallback;
    // Casting a double outside the int64 range is undefined, so both ends clamp slightly early:
    // 2^63 is about 9.223e18. In between, the cast drops the fraction, 2.9 to 2 and -2.9 to -2.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

bool getBool(const Value& obj, std::string_view key, bool fallback) {
    const Value* v = find(obj, key);
    if (!v || !v->is_boolean()) return fallback;
    return v->get<bool>();
}

}  // namespace velmora::rt::json
