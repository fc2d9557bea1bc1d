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
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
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
    DataValue(bool b) noexcept : m_v(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    DataValue(T v) noexcept : m_v(static_cast<std::int64_t>(v)) {}
    DataValue(double v) noexcept : m_v(v) {}
    DataValue(const char* s) : m_v(std::string(s ? s : "")) {}
    DataValue(std::string s) noexcept : m_v(std::move(s)) {}
    DataValue(std::string_view s) : m_v(std::string(s)) {}
    DataValue(ListRef l);
    DataValue(TableRef t);
    template <class T>
        requires std::derived_from<T, ZObject>
    DataValue(std::shared_ptr<T> o) : DataValue(ObjectRef(std::move(o)), 0) {}

    // The copy is inline (record sets copy cells in bulk); the moves and assignments stay out of
    // line: g++ 12 warns falsely (maybe-uninitialized) on inlined moves of the variant.
    DataValue(const DataValue& o) = default;
    DataValue(DataValue&& o) noexcept;
    DataValue& operator=(const DataValue& o);
    DataValue& operator=(DataValue&& o) noexcept;
    ~DataValue();

    // A new list / table (a fresh shared object).
    static DataValue list(DataList items = {});
    static DataValue list(std::initializer_list<DataValue> items);
    static DataValue table();
    static DataValue table(std::initializer_list<std::pair<std::string, DataValue>> entries);

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isList() const { return kind() == Kind::List; }
    bool isTable() const { return kind() == Kind::Table; }
    bool isObject() const { return kind() == Kind::Object; }

    std::int64_t intValue() const { return isInt() ? std::get<std::int64_t>(m_v) : 0; }
    double realValue() const { return isReal() ? std::get<double>(m_v) : 0.0; }
    bool boolValue() const { return isBool() && std::get<bool>(m_v); }
    const std::string& text() const;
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
    DataValue(ObjectRef o, int);
    std::variant<std::monostate, std::int64_t, double, std::string, bool, ListRef, TableRef, ObjectRef> m_v;
};

}  // namespace velmora
