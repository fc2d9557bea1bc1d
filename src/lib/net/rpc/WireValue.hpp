#pragma once
// WireValue: any value that travels in a remote call or a reply.
//
// Kinds (kind()):
//   None    no value: an absent argument, an unknown tag in a reply. Written as an empty object
//           (06 00 00 00 00), which is also how booleans travel: use None (or an empty object)
//           where a boolean would go; there is no boolean kind.
//   Uint    read from tag 0 (u32)        -- numbers: isNumber() is true for all three
//   Int     read from tag 1 (i32)
//   Number  read from tag 2 (binary64)
//   Text    UTF-8 (tag 3)
//   Bytes   a byte block (tag 4)
//   Array   ordered elements (tag 5)
//   Object  fields with ordered keys (tag 6); keys keep insertion order, set() replaces in place
//   Error   a ZRPCError (tag 7, read only from replies; a server writes it for a failed call)
//
// Building values:
//   WireValue v;                      // None
//   WireValue n = 25;                 // any integer: Uint when 0..4294967295, Int when
//                                     // -2^31..-1, else Number
//   WireValue d = 1.5;                // Number
//   WireValue t = "EN";               // Text (also std::string, std::string_view)
//   auto a = WireValue::array({1, "x", WireValue::array({})});
//   auto o = WireValue::object({{"a", 1}, {"b", "two"}});
//   auto b = WireValue::bytes({0x01, 0x02});
//   WireValue e = ZRPCError(100, "No&&...");
//   a.push(3); o.set("c", 4.0);
//   ZTypeData(ZDataFormat::TYPE_INT, 5) (or v.withTag(tag)) forces the tag written for a value.
//
// Reading values (never throws; a wrong kind or a missing element gives a neutral answer):
//   v[i]                 element i of an array, None when out of range or not an array
//   v.field("key")       a field of an object, None when absent
//   v.size()             elements of an array / fields of an object, else 0
//   v.items(), v.fields()  the array / object storage (empty when of another kind)
//   v.asNumber(fb)       any numeric kind as double; a Text holding a decimal number converts too;
//                        otherwise fb (default NaN)
//   v.asInt(fb)          asNumber truncated toward zero to int64; fb for NaN/non-numbers
//   v.text()             the text of a Text value, else an empty string
//   v.toText()           text form: Text as is, whole numbers without a decimal point, other
//                        numbers in shortest round-trip form, None as "", others as toString()
//   v.bytesValue(), v.error()  the payload of Bytes / Error values (empty / default otherwise)
//   v.toString()         a readable JSON-like dump for logs and tests
//
// Writing tags (ZDataPackager::writeVars): a forced tag wins; otherwise every numeric kind is
// written by its value — whole 0..4294967295 as tag 0, whole -2^31..-1 as tag 1, anything else
// (fraction, out of range, NaN, infinity) as tag 2 — so the kind a number was read with does not
// decide how it is written back.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "lib/net/rpc/ZRPCError.hpp"

namespace velmora {

class WireValue {
public:
    enum class Kind : std::uint8_t { None, Uint, Int, Number, Text, Bytes, Array, Object, Error };
    struct Field;
    using Bytes = std::vector<std::uint8_t>;
    using Array = std::vector<WireValue>;
    using Object = std::vector<Field>;

    WireValue();
    WireValue(std::nullptr_t);
    WireValue(bool) = delete;  // booleans travel as None; see above
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    WireValue(T v);
    WireValue(double v);
    WireValue(float v);
    WireValue(const char* s);
    WireValue(std::string s);
    WireValue(std::string_view s);
    WireValue(ZRPCError e);

    // Low-level: constructs the payload of kind I (the Kind's number) in place; used by readers.
    template <std::size_t I, class... A>
    explicit WireValue(std::in_place_index_t<I> i, A&&... a);

    static WireValue uint32(std::uint32_t v);
    static WireValue int32(std::int32_t v);
    static WireValue number(double v);
    static WireValue bytes(Bytes b);
    static WireValue array();
    static WireValue array(Array items);
    static WireValue object();
    static WireValue object(std::initializer_list<std::pair<std::string, WireValue>> fields);
    static WireValue objectFromFields(Object fields);

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isNumber() const { return kind() == Kind::Uint || kind() == Kind::Int || kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isError() const { return kind() == Kind::Error; }

    // Numbers.
    double asNumber(double fallback = std::numeric_limits<double>::quiet_NaN()) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    // Raw payloads (0 when of another kind).
    std::uint32_t uintValue() const;
    std::int32_t intValue() const;
    double numberValue() const;

    // Text.
    const std::string& text() const;
    std::string toText() const;

    // Bytes, error.
    const Bytes& bytesValue() const;
    const ZRPCError& error() const;

    // Arrays and objects.
    std::size_t size() const;
    const WireValue& operator[](std::size_t i) const;
    const Array& items() const;
    // Mutable storage; a value of another kind becomes an empty array / object first.
    Array& mutableItems();
    const Object& fields() const;
    Object& mutableFields();
    // Appends to an array (a value of another kind becomes an array first).
    WireValue& push(WireValue v);
    bool hasField(std::string_view key) const;
    const WireValue& field(std::string_view key) const;
    // Replaces the field's value in place, or appends it (a value of another kind becomes an object).
    WireValue& set(std::string_view key, WireValue v);

    // Forced tag (0..6) for the writer, -1 when the writer chooses by kind and value.
    int forcedTag() const { return m_tag; }
    WireValue withTag(int tag) const&;
    WireValue withTag(int tag) &&;

    std::string toString() const;

    // Same kind and payload, recursively (forced tags are ignored; NaN equals NaN).
    bool operator==(const WireValue& other) const;

private:
    struct Raw {};
    template <class T>
    WireValue(Raw, T&& v);
    void setInteger(long double v);
    void appendString(std::string& out) const;

    std::variant<std::monostate, std::uint32_t, std::int32_t, double, std::string, Bytes, Array, Object, ZRPCError> m_v;
    int m_tag = -1;
};

struct WireValue::Field {
    std::string key;
    WireValue value;
    bool operator==(const Field&) const = default;
};

// Defined here, where Field is complete.
inline WireValue::WireValue() = default;
inline WireValue::WireValue(std::nullptr_t) {}
template <std::integral T>
    requires(!std::same_as<T, bool>)
inline WireValue::WireValue(T v) {
    setInteger(static_cast<long double>(v));
}
template <std::size_t I, class... A>
inline WireValue::WireValue(std::in_place_index_t<I> i, A&&... a) : m_v(i, std::forward<A>(a)...) {}
template <class T>
inline WireValue::WireValue(Raw, T&& v) : m_v(std::forward<T>(v)) {}
inline WireValue::WireValue(double v) : m_v(v) {}
inline WireValue::WireValue(float v) : m_v(static_cast<double>(v)) {}
inline WireValue::WireValue(const char* s) : m_v(std::string(s ? s : "")) {}
inline WireValue::WireValue(std::string s) : m_v(std::move(s)) {}
inline WireValue::WireValue(std::string_view s) : m_v(std::string(s)) {}
inline WireValue::WireValue(ZRPCError e) : m_v(std::move(e)) {}
inline WireValue WireValue::uint32(std::uint32_t v) { return WireValue(Raw{}, v); }
inline WireValue WireValue::int32(std::int32_t v) { return WireValue(Raw{}, v); }
inline WireValue WireValue::number(double v) { return WireValue(v); }
inline WireValue WireValue::bytes(Bytes b) { return WireValue(Raw{}, std::move(b)); }
inline WireValue WireValue::array() { return WireValue(Raw{}, Array{}); }
inline WireValue WireValue::array(Array items) { return WireValue(Raw{}, std::move(items)); }
inline WireValue WireValue::object() { return WireValue(Raw{}, Object{}); }

}  // namespace velmora
