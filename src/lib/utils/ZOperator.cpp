/*
 * Evaluates operators given as text over dynamic values, keeping no state between calls. ParseOp
 * cuts a condition into three texts and Op evaluates such a triple, with OpArr as the form that
 * takes it as a list. Inside Op the ordering operators share one three-way helper, equality goes
 * through looseEquals, and the "@" family searches texts or lists directly. Calc does arithmetic,
 * and its left operand decides whether both sides are handled as text or as numbers.
 */
#include "lib/utils/ZOperator.hpp"

#include <cmath>
#include <string>

namespace velmora {

namespace {

bool isOpChar(char c) { return c == '@' || c == '>' || c == '<' || c == '=' || c == '!'; }

// Orders two values: -1, 0, 1, or 2 when they are unordered (a side is no number).
int order(const DataValue& a, const DataValue& b) {
    // Two texts never order as numbers: "10" against "9" gives -1 because '1' sorts before '9',
    // while the number 10 against the text "9" gives 1.
    if (a.isText() && b.isText()) {
        const int c = DataValue::compareText(a.text(), b.text());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const double x = a.toNumber(), y = b.toNumber();
    // NaN fails both tests below and would come out as 0, making ">=" and "<=" true, so it gets
    // its own result that no operator accepts.
    if (std::isnan(x) || std::isnan(y)) return 2;
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

bool ZOperator::looseEquals(const DataValue& a, const DataValue& b) {
    if (a.isNumber() && b.isNumber()) return a == b;
    if (a.kind() == b.kind()) return a == b;
    const bool aScalar = a.isNumber() || a.isText() || a.isBool();
    const bool bScalar = b.isNumber() || b.isText() || b.isBool();
    // None is not a scalar, so it equals no number here even though order() reads it as 0: none
    // ">=" 0 is true, none "=" 0 is false.
    if (aScalar && bScalar) return a.toNumber() == b.toNumber();
    return false;
}

bool ZOperator::Op(const DataValue& l, std::string_view op, const DataValue& r) {
    if (op == ">") return order(l, r) == 1;
    if (op == ">=") {
        const int o = order(l, r);
        return o == 1 || o == 0;
    }
    if (op == "<") return order(l, r) == -1;
    if (op == "<=") {
        const int o = order(l, r);
        return o == -1 || o == 0;
    }
    if (op == "=" || op == "==") return looseEquals(l, r);
    if (op == "!=") return !looseEquals(l, r);
    if (op == "@") {
        if (const DataList* list = l.listPtr()) {
            // Elements are compared with the values' own ==, not with looseEquals.
            for (const auto& v : *list)
                if (v == r) return true;
            return false;
        }
        // An empty right text is found in every text, so the result is then true.
        return l.isText() && l.text().find(r.toText()) != std::string::npos;
    }
    if (op == "@<") return l.isText() && l.text().ends_with(r.toText());
    if (op == "@>") return l.isText() && l.text().starts_with(r.toText());
    return false;
}

bool ZOperator::OpArr(const DataList& p) {
    const DataValue none;
    // Entries beyond the end of a short list are read as none instead of being indexed.
    const DataValue& op = p.size() > 1 ? p[1] : none;
    return Op(p.size() > 0 ? p[0] : none, op.toText(), p.size() > 2 ? p[2] : none);
}

DataValue ZOperator::Calc(const DataValue& l, std::string_view op, const DataValue& r) {
    double x, y;
    // With a text on the left, "3" + 4 joins to "34", while "3" - 4 parses both texts and gives
    // -1.
    if (l.isText()) {
        const std::string rt = r.toText();
        if (op == "+") return DataValue(std::string(l.text()) + rt);
        x = DataValue::parseNumber(l.text());
        y = DataValue::parseNumber(rt);
    } else {
        x = l.toNumber();
        y = r.toNumber();
    }
    if (op == "+") return x + y;
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    if (op == "/") return x / y;
    // The remainder takes the sign of the left side: -7 % 3 is -1.
    if (op == "%") return std::fmod(x, y);
    return {};
}

// Finds the first run of operator characters: "level>=10" gives i = 5, j = 7, k = 9, hence
// "level", ">=", "10". Nothing is trimmed, and either side may be empty.
DataValue ZOperator::ParseOp(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && !isOpChar(t[i])) ++i;
    if (i == t.size()) return {};
    std::size_t j = i;
    while (j < t.size() && isOpChar(t[j])) ++j;
    // The right side ends at the next operator character, so "a=b=c" gives "a", "=", "b" and drops
    // the rest.
    std::size_t k = j;
    while (k < t.size() && !isOpChar(t[k])) ++k;
    return DataValue::list({DataValue(t.substr(0, i)), DataValue(t.substr(i, j - i)), DataValue(t.substr(j, k - j))});
}

}  // namespace velmora
