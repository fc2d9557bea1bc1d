#pragma once
#include <string_view>

#include "lib/data/DataValue.hpp"

namespace velmora {

// Comparison and arithmetic operators given as short texts, over dynamic values, and the
// splitting of a condition text ("access==writeonly") into left side, operator and right side.
//
// Comparisons are loose: two texts order by UTF-16 code units; any other pair orders as numbers
// (a text as the number it holds, a truth value as 1 or 0, none as 0), every ordering being
// false when a side is no number. Equality: same-kind values by value (lists, tables and objects
// by identity), a text and a number when the text holds the number, a truth value as 1 or 0
// against a number or a text.
class ZOperator {
public:
    ZOperator() = delete;

    // ">", ">=", "=", "==", "<=", "<", "!=", "@" (contains; a list holds the element), "@<" (ends
    // with), "@>" (begins with); false for any other operator.
    static bool Op(const DataValue& left, std::string_view op, const DataValue& right);
    // Op of entries 0, 1 and 2.
    static bool OpArr(const DataList& parts);
    // "+", "-", "*", "/", "%"; a text left turns right into its text ("+" joins), otherwise right
    // into a number. None for any other operator.
    static DataValue Calc(const DataValue& left, std::string_view op, const DataValue& right);
    // [left, operator, right] as three texts, or none without an operator character (@ > < = !).
    static DataValue ParseOp(std::string_view text);

    // Loose equality as above.
    static bool looseEquals(const DataValue& a, const DataValue& b);
};

}  // namespace velmora
