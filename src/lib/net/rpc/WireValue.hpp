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
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

    WireValue() noexcept {}
    WireValue(std::nullptr_t) noexcept {}
    WireValue(bool) = delete;  // booleans travel as None; see above
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    WireValue(T v) {
        setInteger(static_cast<long double>(v));
    }
    WireValue(double v) noexcept : m_kind(Kind::Number) { m_p.d = v; }
    WireValue(float v) noexcept : WireValue(static_cast<double>(v)) {}
    WireValue(const char* s) : WireValue(std::string_view(s ? s : "")) {}
    WireValue(std::string s);
    WireValue(std::string_view s);
    WireValue(ZRPCError e);

    // Low-level: constructs the payload of kind I (the Kind's number) in place; used by readers.
    template <std::size_t I, class... A>
    explicit WireValue(std::in_place_index_t<I>, A&&... a);

    WireValue(const WireValue& o);
    WireValue(WireValue&& o) noexcept;
    WireValue& operator=(const WireValue& o);
    WireValue& operator=(WireValue&& o) noexcept;
    ~WireValue() {
        if (m_kind >= Kind::Text) release();
    }

    // Low-level, for readers: storage for an array of about `room` elements or a text of `length`
    // bytes, taken where possible from values that ended on this thread (their buffers are kept
    // for reuse, within a bounded amount per thread), so that decoding reply after reply seldom
    // allocates. The array comes empty, the text holds nothing yet.
    static Array recycledArray(std::size_t room);
    static std::string recycledText(std::size_t length);

    // Low-level, for readers: a row is an array whose elements are all numbers, None, texts with
    // at most kRowText bytes of storage each, or rows themselves (a table of rows is a row too),
    // marked so by markRow() with the element room of all its arrays (room) and the storage of
    // all its texts (textBytes, not counting what short texts hold inside themselves). A row that
    // ends is kept whole on its thread, within bounds, nested rows and all, so that nothing in it
    // is taken apart; recycledRow() hands it to the next reader, which overwrites the elements it
    // can (refill*) and drops the rest. The first change through mutableItems() or push() makes
    // the value an ordinary array; a value inside a row can only be changed through that call on
    // every array around it, so a row's content stays what its reader measured.
    static constexpr std::size_t kRowText = 256;
    static constexpr std::size_t kRowTextLimit = std::size_t{1} << 20;
    static constexpr std::size_t kRowRoomLimit = 81920;
    // Makes this array a row, or an ordinary array when room or textBytes is over its limit or
    // room is 0 (nothing to keep); no change when it is not an array.
    void markRow(std::size_t room, std::size_t textBytes) noexcept {
        if (m_kind != Kind::Array) return;
        const bool row = room <= kRowRoomLimit && textBytes <= kRowTextLimit;
        m_rowRoom = row ? room : 0;
        m_rowText = row ? textBytes : 0;
    }
    // Storage for the next array a reader builds: a kept row (its elements are numbers, None,
    // texts or rows, to be overwritten or dropped) or else an empty array, as recycledArray(0).
    static Array recycledRow();
    // This value (of any kind; a row's elements are numbers, None or texts most of the time)
    // becomes the number / text given; a text keeps its storage for the new text. refillText
    // returns the storage the text now takes (0 when held inside the value).
    void refillUint(std::uint32_t v) noexcept { refillScalar(Kind::Uint).u = v; }
    void refillInt(std::int32_t v) noexcept { refillScalar(Kind::Int).i = v; }
    void refillNumber(double v) noexcept { refillScalar(Kind::Number).d = v; }
    std::size_t refillText(const char* s, std::size_t n) {
        if (n <= kInsideText && m_kind <= Kind::Text) {
            // A short text is built afresh: what the value held was a number or a text, which
            // has nothing to give back or a buffer too short to be worth keeping in a row.
            if (m_kind == Kind::Text) {
                if (m_p.text.capacity() > kInsideText) return refillKeptText(s, n);
                std::destroy_at(&m_p.text);
            }
            std::construct_at(&m_p.text, s, n);
            m_kind = Kind::Text;
            m_tag = -1;
            return 0;
        }
        return refillKeptText(s, n);
    }
    // Where an array's elements are and the bytes they take (null and 0 for other kinds), for a
    // reader to ask for them ahead of reading over them.
    std::pair<const char*, std::size_t> itemBytes() const noexcept {
        if (m_kind != Kind::Array) return {nullptr, 0};
        return {reinterpret_cast<const char*>(m_p.array.data()), m_p.array.size() * sizeof(WireValue)};
    }
    // This value becomes an array and gives its storage for a reader to overwrite: its own
    // elements when it is an array already, else a kept row (recycledRow()). It is an ordinary
    // array until markRow().
    Array& refillArray() {
        if (m_kind == Kind::Array) {
            m_rowRoom = 0;
        } else {
            if (m_kind >= Kind::Text) destroy();
            std::construct_at(&m_p.array, recycledRow());
            m_kind = Kind::Array;
        }
        m_tag = -1;
        return m_p.array;
    }

    static WireValue uint32(std::uint32_t v) { return WireValue(std::in_place_index<1>, v); }
    static WireValue int32(std::int32_t v) { return WireValue(std::in_place_index<2>, v); }
    static WireValue number(double v) { return WireValue(v); }
    static WireValue bytes(Bytes b);
    static WireValue array();
    static WireValue array(Array items);
    static WireValue object();
    static WireValue object(std::initializer_list<std::pair<std::string, WireValue>> fields);
    static WireValue objectFromFields(Object fields);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    bool isNumber() const { return m_kind == Kind::Uint || m_kind == Kind::Int || m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isBytes() const { return m_kind == Kind::Bytes; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isError() const { return m_kind == Kind::Error; }

    // Numbers.
    double asNumber(double fallback = std::numeric_limits<double>::quiet_NaN()) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    // Raw payloads (0 when of another kind).
    std::uint32_t uintValue() const { return m_kind == Kind::Uint ? m_p.u : 0u; }
    std::int32_t intValue() const { return m_kind == Kind::Int ? m_p.i : 0; }
    double numberValue() const { return m_kind == Kind::Number ? m_p.d : 0.0; }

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
    // A tagged union rather than std::variant: numbers are built and dropped without any call.
    union Payload {
        std::uint32_t u;
        std::int32_t i;
        double d;
        std::string text;
        Bytes bytes;
        Array array;
        Object object;
        ZRPCError* error;  // owned
        Payload() noexcept : u(0) {}
        ~Payload() {}
    };

    void setInteger(long double v);
    static constexpr std::size_t kInsideText = 15;  // what a std::string holds inside itself
    std::size_t refillKeptText(const char* s, std::size_t n);
    Payload& refillScalar(Kind k) noexcept {
        if (m_kind >= Kind::Text) [[unlikely]]
            destroy();
        m_kind = k;
        m_tag = -1;
        return m_p;
    }
    // Frees the payload and leaves the value as None.
    void destroy() noexcept;
    // Frees the payload only (the value is about to end: nothing is written into it).
    void release() noexcept;
    void copyFrom(const WireValue& o);
    void moveFrom(WireValue&& o) noexcept;
    void appendString(std::string& out) const;

    Payload m_p;
    Kind m_kind = Kind::None;
    std::int8_t m_tag = -1;
    // A row's element room (0: not a row) and text storage (see markRow()), beside the kind and
    // tag in the value's last eight bytes.
    std::uint64_t m_rowRoom : 24 = 0;
    std::uint64_t m_rowText : 24 = 0;
};
static_assert(sizeof(WireValue) == 40);

struct WireValue::Field {
    std::string key;
    WireValue value;
    bool operator==(const Field&) const = default;
};

template <std::size_t I, class... A>
inline WireValue::WireValue(std::in_place_index_t<I>, A&&... a) {
    constexpr Kind k = static_cast<Kind>(I);
    if constexpr (k == Kind::Uint) {
        m_p.u = std::uint32_t{std::forward<A>(a)...};
    } else if constexpr (k == Kind::Int) {
        m_p.i = std::int32_t{std::forward<A>(a)...};
    } else if constexpr (k == Kind::Number) {
        m_p.d = double{std::forward<A>(a)...};
    } else if constexpr (k == Kind::Text) {
        std::construct_at(&m_p.text, std::forward<A>(a)...);
    } else if constexpr (k == Kind::Bytes) {
        std::construct_at(&m_p.bytes, std::forward<A>(a)...);
    } else if constexpr (k == Kind::Array) {
        std::construct_at(&m_p.array, std::forward<A>(a)...);
    } else if constexpr (k == Kind::Object) {
        std::construct_at(&m_p.object, std::forward<A>(a)...);
    } else if constexpr (k == Kind::Error) {
        m_p.error = new ZRPCError(std::forward<A>(a)...);
    } else {
        static_assert(k == Kind::None, "no such kind");
    }
    m_kind = k;
}

inline WireValue::WireValue(std::string s) : WireValue(std::in_place_index<4>, std::move(s)) {}
inline WireValue::WireValue(std::string_view s) : WireValue(std::in_place_index<4>, s.data(), s.size()) {}
inline WireValue::WireValue(ZRPCError e) : WireValue(std::in_place_index<8>, std::move(e)) {}
inline WireValue WireValue::bytes(Bytes b) { return WireValue(std::in_place_index<5>, std::move(b)); }
inline WireValue WireValue::array() { return WireValue(std::in_place_index<6>); }
inline WireValue WireValue::array(Array items) { return WireValue(std::in_place_index<6>, std::move(items)); }
inline WireValue WireValue::object() { return WireValue(std::in_place_index<7>); }
inline WireValue WireValue::objectFromFields(Object fields) { return WireValue(std::in_place_index<7>, std::move(fields)); }

inline WireValue::WireValue(const WireValue& o) : m_tag(o.m_tag) { copyFrom(o); }
inline WireValue::WireValue(WireValue&& o) noexcept : m_tag(o.m_tag) { moveFrom(std::move(o)); }

}  // namespace velmora
