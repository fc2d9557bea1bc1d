#pragma once
// DataValue: the library's dynamic value — the cells of grids and record sets, the operands of
// ZOperator, the values listed by ZTraversal.
//
// Kinds: None, Int (64-bit integer), Real (64-bit real), Text (UTF-8), Bool, List, Table (keyed,
// insertion order), Object (a ZObject with a member table). Lists, tables and objects are held by
// shared reference: copying a DataValue copies the reference, so two copies see the same list.
// Reference cycles (a list holding itself) are not collected.
//
// Reading never throws: a wrong kind gives a neutral answer (0, empty text, null reference).
//
// A value takes 24 bytes: numbers, truth values and texts of up to 22 bytes sit inside it, so
// copying one (record sets copy cells in bulk) moves no memory elsewhere; longer texts are held
// by a shared, never-changed string.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class DataValue;
class DataTable;
class ZObject;
using DataList = std::vector<DataValue>;
using ListRef = std::shared_ptr<DataList>;
using TableRef = std::shared_ptr<DataTable>;
using ObjectRef = std::shared_ptr<ZObject>;

class DataValue {
public:
    enum class Kind : std::uint8_t { None, Int, Real, Text, Bool, List, Table, Object };

    DataValue() noexcept = default;
    DataValue(std::nullptr_t) noexcept {}
    DataValue(bool b) noexcept : m_raw{} {
        m_raw[0] = b ? 1 : 0;
        setTag(Tag::Bool);
    }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    DataValue(T v) noexcept : m_raw{} {
        const auto i = static_cast<std::int64_t>(v);
        std::memcpy(m_raw, &i, sizeof i);
        setTag(Tag::Int);
    }
    DataValue(double v) noexcept : m_raw{} {
        std::memcpy(m_raw, &v, sizeof v);
        setTag(Tag::Real);
    }
    DataValue(const char* s) : DataValue(std::string_view(s ? s : "")) {}
    DataValue(std::string s);
    DataValue(std::string_view s);
    DataValue(ListRef l);
    DataValue(TableRef t);
    template <class T>
        requires std::derived_from<T, ZObject>
    DataValue(std::shared_ptr<T> o) : DataValue(ObjectRef(std::move(o)), 0) {}

    // Values without a shared part are copied as plain bytes, inline.
    DataValue(const DataValue& o) {
        if (o.tag() < Tag::List)
            copyBytes(o);
        else
            copyHeld(o);
    }
    DataValue(DataValue&& o) noexcept {
        if (o.tag() < Tag::List)
            copyBytes(o);
        else
            moveHeld(std::move(o));
    }
    DataValue& operator=(const DataValue& o);
    DataValue& operator=(DataValue&& o) noexcept;
    ~DataValue() {
        if (tag() >= Tag::List) releaseHeld();
    }

    // A new list / table (a fresh shared object).
    static DataValue list(DataList items = {});
    static DataValue list(std::initializer_list<DataValue> items);
    static DataValue table();
    static DataValue table(std::initializer_list<std::pair<std::string, DataValue>> entries);

    Kind kind() const { return tag() == Tag::LongText ? Kind::Text : static_cast<Kind>(tag()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return tag() == Tag::Text || tag() == Tag::LongText; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isList() const { return kind() == Kind::List; }
    bool isTable() const { return kind() == Kind::Table; }
    bool isObject() const { return kind() == Kind::Object; }

    std::int64_t intValue() const { return isInt() ? bytesAs<std::int64_t>() : 0; }
    double realValue() const { return isReal() ? bytesAs<double>() : 0.0; }
    bool boolValue() const { return isBool() && m_raw[0] != 0; }
    // The text; empty for other kinds. The view lives as long as this value is not changed.
    std::string_view text() const;
    const ListRef& listRef() const;
    const TableRef& tableRef() const;
    const ObjectRef& objectRef() const;
    // The list / table, or null when of another kind.
    DataList* listPtr() const { return listRef().get(); }
    DataTable* tablePtr() const { return tableRef().get(); }

    // The number a value reads as: a number as it is, a text holding a number as that number;
    // nothing otherwise (also for NaN).
    std::optional<double> numberOf() const;
    // Loose conversion to a number: numbers and numeric texts as above (a blank text is 0), a
    // truth value 1 or 0, none 0, anything else NaN.
    double toNumber() const;
    // Text form: a text as it is; whole numbers without a decimal point, other numbers in the
    // shortest round-trip form (as WireValue::toText); "true"/"false"; none ""; a list its
    // elements' forms joined by ","; "[object Object]" for a table; "[object <class>]" for an object.
    std::string toText() const;
    // Appends toText() to out (no temporary for numbers and texts).
    void appendText(std::string& out) const;

    // Strict equality: the same kind and value (Int and Real compare as numbers; lists, tables and
    // objects by identity).
    bool operator==(const DataValue& o) const;

    // Parses a text as a number: optional blanks around a decimal number (sign, fraction,
    // exponent); blank text gives 0; anything else NaN.
    static double parseNumber(std::string_view text);
    // Order of two UTF-8 texts by their UTF-16 code units (negative, 0, positive).
    static int compareText(std::string_view a, std::string_view b);
    // Upper-case form of a UTF-8 text (full Unicode simple case mapping).
    static std::string upperText(std::string_view text);

private:
    // Kind::Text is the inline text; a longer text is LongText. From List on the value holds a
    // shared pointer placed in m_raw.
    enum class Tag : std::uint8_t { None, Int, Real, Text, Bool, List, Table, Object, LongText };
    static constexpr std::size_t kInlineText = 22;
    static constexpr std::size_t kLengthAt = 22;  // the inline text's length
    static constexpr std::size_t kTagAt = 23;
    using LongTextRef = std::shared_ptr<const std::string>;

    DataValue(ObjectRef o, int);

    template <class T>
    T bytesAs() const {
        T v;
        std::memcpy(&v, m_raw, sizeof v);
        return v;
    }
    template <class T>
    const T& held() const {
        return *std::launder(reinterpret_cast<const T*>(m_raw));
    }
    Tag tag() const { return static_cast<Tag>(m_raw[kTagAt]); }
    void setTag(Tag t) { m_raw[kTagAt] = static_cast<unsigned char>(t); }
    void copyBytes(const DataValue& o) noexcept { std::memcpy(m_raw, o.m_raw, sizeof m_raw); }
    void setText(std::string_view s);
    void copyHeld(const DataValue& o);
    void moveHeld(DataValue&& o) noexcept;
    void releaseHeld() noexcept;

    // The payload (a number, the inline text's bytes or a shared pointer), then the length of an
    // inline text and the tag.
    alignas(8) unsigned char m_raw[24] = {};
};

}  // namespace velmora
