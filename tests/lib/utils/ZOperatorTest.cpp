/*
 * Pins down operators on loosely typed values: tests that give true or false, arithmetic that
 * gives a new value, and a parser that splits a text into left side, operator and right side. Each
 * test is a table of inputs and expected results. Parsed parts come in the same order that OpArr
 * takes its list. Input that makes no sense shows up as false, NaN or none, not as an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "lib/utils/ZOperator.hpp"

using namespace velmora;

namespace {

TEST(ZOperatorTest, OpTable) {
    struct Case {
        DataValue l;
        const char* op;
        DataValue r;
        bool expected;
    };
    // Used on both sides of one row, so it is the same list; lists are equal by identity, and
    // another list with equal entries is not.
    const DataValue list = DataValue::list({1, "two"});
    // Two texts compare by character, so "10" sorts before "9", while one number makes both sides
    // numbers. @ in a list is strict where == is loose: 1 does not contain-match "1". @< tests the
    // end of the left text and @> its beginning. For "xabc" a search gives not found, -1, which is
    // also the length difference 3 - 4, so the two must not be mistaken for a match.
    const std::vector<Case> cases = {
        // Texts order as texts, a text against a number as numbers.
        {"10", ">", "9", false},
        {"10", ">", 9, true},
        {"10", "<", "9", true},
        {"b", ">=", "b", true},
        {"a", "<=", "b", true},
        {"abc", ">", 1, false},  // no number: every ordering is false
        {"abc", "<", 1, false},
        {"abc", "<=", 1, false},
        {true, ">", 0, true},
        {DataValue(), "<", 1, true},  // none as 0
        {2.5, ">=", 2.5, true},
        // Loose equality.
        {1, "=", "1", true},
        {1, "==", "1", true},
        {1, "!=", "1", false},
        {true, "==", 1, true},
        {true, "==", "1", true},
        {false, "==", "0", true},
        {"a", "==", "a", true},
        {"a", "!=", "b", true},
        {DataValue(), "==", DataValue(), true},
        {DataValue(), "==", 0, false},
        {list, "==", list, true},
        {list, "==", DataValue::list({1, "two"}), false},
        // Containment, ends and beginnings.
        {"hello", "@", "ell", true},
        {"hello", "@", "", true},
        {"hello", "@", "xyz", false},
        {list, "@", 1, true},
        {list, "@", "two", true},
        {list, "@", "1", false},
        {"abc", "@<", "abc", true},
        {"abc", "@<", "", true},
        {"abc", "@<", "bc", true},
        {"abc", "@<", "xabc", false},  // one character longer
        {"ab", "@<", "abcd", false},
        {"abc", "@>", "ab", true},
        {"abc", "@>", "", true},
        {"abc", "@>", "bc", false},
        {5, "@", 5, false},  // neither a text nor a list
        // Operators the table lacks.
        {1, "=>", 1, false},
        {1, "<>", 2, false},
        {1, "", 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZOperator::Op(c.l, c.op, c.r), c.expected) << c.l.toText() << " " << c.op << " " << c.r.toText();
        // The list form must agree with the three-argument form on every row.
        EXPECT_EQ(ZOperator::OpArr({c.l, c.op, c.r}), c.expected);
    }
    EXPECT_FALSE(ZOperator::OpArr({}));
}

TEST(ZOperatorTest, CalcTable) {
    struct Case {
        DataValue l;
        const char* op;
        DataValue r;
        DataValue expected;  // NaN checked as NaN
    };
    const double nan = std::nan("");
    // With + a text on the left joins and a number on the left adds: "a" + 1 is "a1", 1 + "2" is
    // 3. The remainder takes the sign of the left side, and an unknown operator gives none.
    const std::vector<Case> cases = {
        {"a", "+", 1, "a1"},
        {1, "+", "2", 3},
        {-7, "%", 3, -1},
        {7, "%", -3, 1},
        {"8", "-", "3", 5},
        {"8", "*", 2, 16},
        {"x", "-", 1, nan},
        {1, "/", 0, std::numeric_limits<double>::infinity()},
        {0, "/", 0, nan},
        {1.5, "*", true, 1.5},
        {"a", "^", 1, DataValue()},
        {1, "=>", 1, DataValue()},
        {"a", "+", DataValue(), "a"},
    };
    for (const auto& c : cases) {
        const DataValue got = ZOperator::Calc(c.l, c.op, c.r);
        SCOPED_TRACE(c.l.toText() + " " + c.op + " " + c.r.toText());
        // NaN is unequal even to itself, so a plain comparison would reject the right answer. The
        // kind is tested first because an expected value may be a text or none.
        if (c.expected.isReal() && std::isnan(c.expected.realValue()))
            EXPECT_TRUE(got.isNumber() && std::isnan(got.toNumber()));
        else
            EXPECT_EQ(got, c.expected) << got.toText();
    }
}

TEST(ZOperatorTest, ParseOpTable) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;  // empty: none
    };
    // The longer operator wins over its first character, so a>=b splits at >=. The right side ends
    // at the next operator: a>=b<c keeps b and drops <c. Spaces are kept, and either side may be
    // empty. => is split although Op gives false for it.
    const std::vector<Case> cases = {
        {"access==writeonly", {"access", "==", "writeonly"}},
        {"a>=b<c", {"a", ">=", "b"}},
        {"a = b", {"a ", "=", " b"}},
        {"x=>y", {"x", "=>", "y"}},
        {"@>pre", {"", "@>", "pre"}},
        {"left!", {"left", "!", ""}},
        {"plain", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const DataValue p = ZOperator::ParseOp(c.text);
        // A text without an operator gives none, which has no list to read below.
        if (c.parts.empty()) {
            EXPECT_TRUE(p.isNone()) << c.text;
            continue;
        }
        ASSERT_TRUE(p.isList()) << c.text;
        std::vector<std::string> got;
        for (const auto& v : *p.listPtr()) got.emplace_back(v.text());
        EXPECT_EQ(got, c.parts) << c.text;
    }
}

}  // namespace
