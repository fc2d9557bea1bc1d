/*
 * Checks how DataValue turns into text and numbers, how it compares, copies and moves, and how
 * DataTable keeps its order and finds its keys. Conversions and text order run as lists of cases
 * through one loop, so a new case is one more line in the list. The table and storage tests choose
 * sizes on both sides of the points where the inner representation changes, because lookups and
 * copies take another path there. Lists and tables compare by identity throughout, which decides
 * what an equality check on them proves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lib/data/DataTable.hpp"
#include "lib/data/DataValue.hpp"

using namespace velmora;

namespace {

// Whole doubles lose their fraction (3.0 gives "3"), 1e21 is already written with an exponent, and
// a nested list is flattened into its parent's commas. A table gives one constant text whatever it
// holds.
TEST(DataValueTest, TextForms) {
    struct Case {
        DataValue v;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {42, "42"},
        {-7, "-7"},
        {3.0, "3"},
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {-0.5, "-0.5"},
        {true, "true"},
        {false, "false"},
        {"abc", "abc"},
        {DataValue::list({1, "x", DataValue::list({2, 3})}), "1,x,2,3"},
        {DataValue::table({{"a", 1}}), "[object Object]"},
    };
    // The kind is printed on failure because the text is the very thing that went wrong.
    for (const auto& c : cases) EXPECT_EQ(c.v.toText(), c.text) << static_cast<int>(c.v.kind());
}

TEST(DataValueTest, NumbersFromValuesAndTexts) {
    struct Case {
        DataValue v;
        double loose;                 // toNumber; NaN compared as NaN
        // Holds a value just for finite numbers and for texts that read as one. none and true show
        // the difference: loosely they count as 0 and 1, strictly they are no number.
        std::optional<double> strict;  // numberOf
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Texts are read as decimal with optional sign, exponent and surrounding spaces, so " -1.5e1 "
    // gives -15. Trailing letters, hex and "inf" are refused as a whole instead of being read up
    // to the first bad character.
    const std::vector<Case> cases = {
        {{}, 0, std::nullopt},
        {true, 1, std::nullopt},
        {"12", 12, 12},
        {" -1.5e1 ", -15, -15},
        {"+3", 3, 3},
        {"", 0, 0},
        {"1x", nan, std::nullopt},
        {"0x10", nan, std::nullopt},
        {"inf", nan, std::nullopt},
        {"--1", nan, std::nullopt},
        {7, 7, 7},
        {nan, nan, std::nullopt},
        {DataValue::list({}), nan, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.toText());
        // NaN is unequal to itself, so EXPECT_EQ could never pass for these cases.
        if (std::isnan(c.loose))
            EXPECT_TRUE(std::isnan(c.v.toNumber()));
        else
            EXPECT_EQ(c.v.toNumber(), c.loose);
        EXPECT_EQ(c.v.numberOf(), c.strict);
    }
}

TEST(DataValueTest, ListsAndTablesAreSharedReferences) {
    DataValue a = DataValue::list({1});
    // Copying the value copies the reference, so the push below through b is seen through a.
    DataValue b = a;
    b.listPtr()->push_back(2);
    EXPECT_EQ(a.listPtr()->size(), 2u);
    EXPECT_EQ(a, b) << "the same list";
    EXPECT_NE(a, DataValue::list({1, 2})) << "an equal but different list";
    // Whole and real numbers compare by numeric value, but nothing is converted between kinds: the
    // number 1 differs from the text "1", and none differs from false.
    EXPECT_EQ(DataValue(1), DataValue(1.0));
    EXPECT_NE(DataValue(1), DataValue("1"));
    EXPECT_NE(DataValue(), DataValue(false));
    EXPECT_EQ(DataValue(ListRef()), DataValue()) << "a null reference is none";
}

TEST(DataValueTest, TextOrderIsByUtf16CodeUnits) {
    struct Case {
        const char* a;
        const char* b;
        // Just the sign is compared; compareText may return any magnitude.
        int sign;
    };
    // Comparing raw UTF-8 bytes would put U+1F600 (first byte F0) after U+FF21 (first byte EF),
    // whereas its first UTF-16 unit D83D sorts before FF21. In the last case both texts share D83D
    // and differ in the second unit, DE00 against DE01.
    const std::vector<Case> cases = {
        {"a", "b", -1},
        {"B", "a", -1},
        {"ab", "a", 1},
        {"", "", 0},
        {"\xC3\xA9", "z", 1},                      // é after z
        {"\xF0\x9F\x98\x80", "\xEF\xBC\xA1", -1},  // U+1F600 (D83D DE00) before U+FF21
        {"\xF0\x9F\x98\x80", "\xED\x9F\xBF", 1},   // ... after U+D7FF
        {"x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x81", -1},
    };
    for (const auto& c : cases) {
        const int r = DataValue::compareText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, as a sort using this order relies on it.
        const int back = DataValue::compareText(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST(DataValueTest, UpperText) {
    EXPECT_EQ(DataValue::upperText("abcXYZ09"), "ABCXYZ09");
    EXPECT_EQ(DataValue::upperText("\xC3\xA9t\xC3\xA9"), "\xC3\x89T\xC3\x89");  // été -> ÉTÉ
    EXPECT_EQ(DataValue::upperText("\xE3\x81\x82"), "\xE3\x81\x82");            // kana unchanged
    // The literal is split because a hex escape takes in all hex digits that follow, and "a" is
    // one of them.
    EXPECT_EQ(DataValue::upperText("\xFF" "a"), "\xFF" "A") << "a stray byte passes through";
}

TEST(DataValueTest, TableKeepsInsertionOrderWithAndWithoutIndex) {
    DataTable t;
    // Keys go in from k39 down to k0, so key kN holds 39 - N: k5 has 34, k19 has 20, k35 has 4.
    for (int i = 0; i < 40; ++i) t.set("k" + std::to_string(39 - i), i);
    EXPECT_EQ(t.size(), 40u);
    EXPECT_EQ(t.entries().front().key, "k39");
    EXPECT_EQ(t.get("k0"), DataValue(39));
    t.set("k39", "again");
    EXPECT_EQ(t.entries().front().value, DataValue("again")) << "a set key keeps its place";
    // Copies find their keys through an index of their own.
    const DataTable copy = t;
    DataTable assigned;
    // The target starts with a key of its own, so the assignment has to replace old entries and
    // old lookup data together.
    assigned.set("old", 1);
    assigned = copy;
    // Changes the source after both copies were made; they must still answer 34.
    t.set("k5", "changed");
    for (const DataTable* c : {&copy, static_cast<const DataTable*>(&assigned)}) {
        EXPECT_EQ(c->size(), 40u);
        EXPECT_EQ(c->get("k5"), DataValue(34));
        EXPECT_EQ(c->get("k39"), DataValue("again"));
        EXPECT_FALSE(c->has("old"));
    }
    // k20 sat at position 19, so k19 and the keys behind it each move up one place. An index still
    // holding the old positions would miss them.
    EXPECT_TRUE(t.remove("k20"));
    EXPECT_FALSE(t.has("k20"));
    EXPECT_EQ(t.get("k19"), DataValue(20)) << "keys after a removed one are still found";
    // k20 is already gone, so one of these 30 calls meets an absent key and changes nothing. The
    // other 29 leave 10 of the 39 entries, k30 to k39.
    for (int i = 0; i < 30; ++i) t.remove("k" + std::to_string(i));
    EXPECT_EQ(t.size(), 10u);
    EXPECT_EQ(t.get("k35"), DataValue(4));
    EXPECT_TRUE(t.get("absent").isNone());
}

// Small tables skip keys by a per-key bit: keys sharing a bit, the empty key, and keys removed,
// cleared or moved away must still be told apart.
TEST(DataValueTest, SmallTableFindsKeysThatShareTheirFilterBit) {
    DataTable t;
    t.set("axb", 1);  // same length and end bytes: the same filter bit
    t.set("ayb", 2);
    t.set("", 3);
    EXPECT_EQ(t.get("axb"), DataValue(1));
    EXPECT_EQ(t.get("ayb"), DataValue(2));
    EXPECT_EQ(t.get(""), DataValue(3));
    // "azb" passes the filter too, as its length and end bytes are the same, so only the full key
    // comparison can turn it down.
    EXPECT_FALSE(t.has("azb"));
    t.set("ayb", 5);
    EXPECT_EQ(t.size(), 3u) << "setting a key again replaces it";
    // The shared bit has to stay set while "ayb" still uses it.
    EXPECT_TRUE(t.remove("axb"));
    EXPECT_FALSE(t.has("axb"));
    EXPECT_EQ(t.get("ayb"), DataValue(5)) << "a key sharing the removed key's bit is still found";
    // The filter bits have to travel with the entries, or the new table would skip keys it holds.
    DataTable moved = std::move(t);
    EXPECT_EQ(moved.get(""), DataValue(3));
    moved.clear();
    EXPECT_FALSE(moved.has("ayb"));
    moved.set("ayb", 7);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.get("ayb"), DataValue(7));
}

// Texts up to 22 bytes sit inside the value, longer ones are held apart: both read, compare,
// copy, move and get overwritten alike.
TEST(DataValueTest, TextsOfEveryLengthSurviveCopiesMovesAndOverwrites) {
    // Lengths 21, 22 and 23 surround the limit. The sixth text has two characters of three bytes
    // each plus 17 letters: 19 characters but 23 bytes, so it is held apart, since bytes are what
    // count.
    const std::vector<std::string> texts = {"", "a", std::string(21, 'b'), std::string(22, 'c'), std::string(23, 'd'),
                                            "\xE6\x97\xA5\xE6\x9C\xAC" + std::string(17, 'e'), std::string(300, 'f')};
    // Overwriting meets plain values as well as ones that hold something to be released: a list, a
    // table and a long text.
    const std::vector<DataValue> others = {DataValue(), 5, 2.5, true, DataValue::list({1}), DataValue::table(),
                                           DataValue(std::string(40, 'g'))};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.size());
        const DataValue v(t);
        EXPECT_TRUE(v.isText());
        EXPECT_EQ(v.kind(), DataValue::Kind::Text);
        EXPECT_EQ(v.text(), t);
        EXPECT_EQ(v.toText(), t);
        EXPECT_EQ(v, DataValue(std::string_view(t)));
        EXPECT_EQ(v, DataValue(t.c_str()));
        EXPECT_NE(v, DataValue(t + "!"));
        DataValue copy = v;
        DataValue moved = std::move(copy);
        EXPECT_EQ(moved.text(), t);
        for (const auto& o : others) {
            DataValue target = o;
            target = v;
            EXPECT_EQ(target.text(), t);
            // The way back, a text replaced by each other kind. For the list and the table
            // equality means that the very same object arrived.
            target = o;
            EXPECT_EQ(target, o);
            DataValue moveTarget = o;
            // v is const and needed again in the next round, so a copy is moved from instead.
            DataValue source = v;
            moveTarget = std::move(source);
            EXPECT_EQ(moveTarget.text(), t);
        }
    }
}

// A value overwritten by something that only it keeps alive (an element of its own list).
TEST(DataValueTest, AssignmentFromInsideItsOwnList) {
    // Fifty bytes are past the inline limit, so the text has storage of its own that could be
    // released too early.
    const std::string longText(50, 'x');
    DataValue v = DataValue::list({DataValue(longText), DataValue::list({7})});
    // v holds the last reference to the list, and the list holds the element being assigned. The
    // element has to be taken over before the list is let go, otherwise the text would be read
    // after its release.
    v = (*v.listPtr())[0];
    EXPECT_EQ(v.text(), longText);
    DataValue w = DataValue::list({DataValue::list({7})});
    // The same with a move, where the element is itself a list that must outlive its container.
    w = std::move((*w.listPtr())[0]);
    ASSERT_TRUE(w.isList());
    EXPECT_EQ((*w.listPtr())[0], DataValue(7));
    DataValue u = DataValue::list({DataValue(longText)});
    u = std::move((*u.listPtr())[0]);
    EXPECT_EQ(u.text(), longText);
    // Assigning a value to itself must not release the text before taking it.
    DataValue& self = v;
    v = self;
    EXPECT_EQ(v.text(), longText);
}

}  // namespace
