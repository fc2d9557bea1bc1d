/*
 * Checks how a grid completes its rows, looks up columns, reports misuse and is cloned into
 * tables. The header owns the columns and finds their positions by name, and it must have columns
 * before any data is set. setData, addRow and addRows then fill short rows from column defaults
 * and from the counters of auto-numbering columns. Rows are shared pointers, so filled cells and
 * converted keys also show in the rows the caller kept, and clones hold the same row objects. The
 * helpers from DataTestUtil reduce cells and exceptions to text, which lets most cases be written
 * as plain expected strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataTestUtil.hpp"
#include "lib/data/ZDataError.hpp"
#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridColumn.hpp"
#include "lib/data/ZDataGridHeader.hpp"
#include "lib/data/ZTable.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

using namespace velmora;
using datatest::column;
using datatest::errorOf;
using datatest::row;
using Col = ZDataGridColumn;
using Strings = std::vector<std::string>;

namespace {

constexpr int kInt = ZDataFormat::TYPE_INT;
constexpr int kUint = ZDataFormat::TYPE_UINT;
constexpr int kNumber = ZDataFormat::TYPE_NUMBER;
constexpr int kString = ZDataFormat::TYPE_STRING;

// inc turns on auto-numbering, which is allowed for the integer types alone; with kString the
// construction itself throws, as the error cases below use.
std::shared_ptr<Col> col(std::string name, int type, DataValue def = {}, bool inc = false, int step = 1) {
    return std::make_shared<Col>(std::move(name), type, false, std::move(def), inc, step);
}

// A grid with an auto-numbering "id", a "name" defaulting to "?" and a "price" without default.
struct ShopGrid {
    ZDataGrid grid;
    std::shared_ptr<Col> id = col("id", kInt, {}, true);
    ShopGrid() {
        // The list may mix column objects with plain texts. A text becomes a column of that name,
        // here "price" with no default.
        grid.Header()->setColumns({id, col("name", kString, "?"), DataValue("price")});
    }
};

// Each case gets a fresh ShopGrid, acts on it and compares the three columns as text. A price cell
// without a value reads "", which shows that the row was filled up to the full width with none.
TEST(ZDataGridTest, DataFillsDefaultsAndNumbersEmptyCells) {
    struct Case {
        const char* what;
        std::function<void(ShopGrid&)> act;
        Strings ids, names, prices;
    };
    // In the first case the counter gives 1 and 2, the third row brings its own 7, and the fourth
    // row gets 3: a number supplied by the caller is kept and does not move the counter.
    const std::vector<Case> cases = {
        {"empty, empty, 7, empty numbers 1, 2, 7, 3",
         [](ShopGrid& s) { s.grid.setData({row({}), row({{}, "a"}), row({7, "b", 5}), row({})}); },
         {"1", "2", "7", "3"}, {"?", "a", "b", "?"}, {"", "", "5", ""}},
        {"addRow continues the counter",
         [](ShopGrid& s) {
             s.grid.setData({row({}), row({}), row({7}), row({})});
             // The counter stood at 3 after setData, so this row gets 4.
             s.grid.addRow(row({}));
         },
         {"1", "2", "7", "3", "4"}, {"?", "?", "?", "?", "?"}, {"", "", "", "", ""}},
        {"a second Data write restarts at 1",
         [](ShopGrid& s) {
             s.grid.setData({row({}), row({})});
             // Replacing the data starts the counter over: the empty rows get 1 and 2 around the
             // given 9, not 3 and 4.
             s.grid.setData({row({}), row({9}), row({})});
         },
         {"1", "9", "2"}, {"?", "?", "?"}, {"", "", ""}},
        {"an empty row list is accepted", [](ShopGrid& s) { s.grid.setData({}); }, {}, {}, {}},
        {"only the first row is measured",
         [](ShopGrid& s) { s.grid.setData({row({1}), row({2, "x", 3, "extra"})}); },
         {"1", "2"}, {"?", "x"}, {"", "3"}},
        {"addRows fills each row",
         [](ShopGrid& s) {
             s.grid.setData({});
             s.grid.addRows({row({}), row({{}, "n"})});
         },
         {"1", "2"}, {"?", "n"}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopGrid s;
        c.act(s);
        EXPECT_EQ(column(s.grid.Data(), 0), c.ids);
        EXPECT_EQ(column(s.grid.Data(), 1), c.names);
        EXPECT_EQ(column(s.grid.Data(), 2), c.prices);
    }
}

TEST(ZDataGridTest, RowsAreHeldByReference) {
    ShopGrid s;
    auto r = row({});
    // The row passed in is empty and gets its three cells in place, so the caller's pointer sees
    // them without asking the grid.
    s.grid.setData({r});
    ASSERT_EQ(r->size(), 3u) << "the grid writes defaults into the caller's row";
    EXPECT_EQ((*r)[0], DataValue(1));
    EXPECT_EQ(s.grid.Data()[0], r);
}

TEST(ZDataGridTest, IncrementStepsAndAddedColumnNumbersRows) {
    ZDataGrid g;
    // With a step of 5 the first number is the step itself, not 0 or 1.
    g.Header()->setColumns({col("n", kUint, {}, true, 5)});
    g.setData({row({}), row({}), row({})});
    EXPECT_EQ(column(g.Data(), 0), (Strings{"5", "10", "15"}));

    // A column added to a grid with data extends the rows already there and numbers them from its
    // own counter, apart from that of "n".
    g.addColumn(col("seq", kInt, {}, true));
    EXPECT_EQ(column(g.Data(), 1), (Strings{"1", "2", "3"}));
    EXPECT_EQ(g.findKey("seq"), 1);
    EXPECT_EQ(g.findKey("nothing"), -1);
}

TEST(ZDataGridTest, EveryErrorTextAndWhatStaysChanged) {
    struct Case {
        const char* what;
        // Some cases build their own grid or column and leave this one alone.
        std::function<void(ZDataGrid&)> act;  // the failing call, on a grid with columns a, b
        const char* text;
        // Looks at what the failed call left behind; nullptr where there is nothing to look at.
        std::function<void(const ZDataGrid&)> after;
    };
    const std::vector<Case> cases = {
        {"Data without columns",
         [](ZDataGrid&) {
             ZDataGrid bare;
             // Even an empty row list is refused, because the header is checked whatever the rows
             // are.
             bare.setData({});
         },
         "header isn't defined", nullptr},
        {"Data with a long first row",
         [](ZDataGrid& g) { g.setData({row({1, 2, 3})}); }, "data beyond header number",
         [](const ZDataGrid& g) { EXPECT_EQ(g.Data().size(), 1u) << "the old rows stay"; }},
        {"addRow with a long row",
         [](ZDataGrid& g) { g.addRow(row({1, 2, 3})); }, "data beyond header number",
         [](const ZDataGrid& g) { EXPECT_EQ(g.Data().size(), 1u); }},
        {"a Columns entry that is no column nor text",
         [](ZDataGrid& g) { g.Header()->setColumns({DataValue("c"), DataValue(5), DataValue("d")}); },
         "wrong column format",
         [](const ZDataGrid& g) {
             // Entries are added one at a time and not taken back on failure: c lands at position
             // 2 after a and b, then 5 throws and d is never reached.
             EXPECT_EQ(g.Header()->length(), 3) << "c, before the failing entry, stays";
             EXPECT_EQ(g.findKey("c"), 2);
             EXPECT_EQ(g.findKey("d"), -1);
         }},
        {"a Columns write repeating a name",
         [](ZDataGrid& g) { g.Header()->setColumns({DataValue("c"), DataValue("a")}); }, "repeated column",
         [](const ZDataGrid& g) { EXPECT_EQ(g.Header()->length(), 3); }},
        {"the grid's addColumn of a taken name",
         [](ZDataGrid& g) { g.addColumn(col("b", kInt, 0)); }, "repeated column",
         [](const ZDataGrid& g) { EXPECT_EQ(g.Data()[0]->size(), 2u) << "no row is touched"; }},
        {"auto-numbering a text column",
         [](ZDataGrid&) { col("t", kString, {}, true); }, "column is not the int type", nullptr},
        {"auto-numbering a real column by its write",
         [](ZDataGrid&) { col("t", kNumber)->setIsIncrese(true); }, "column is not the int type", nullptr},
        {"fixMapKey meeting an unknown name",
         [](ZDataGrid& g) { g.fixMapKey({row({"b"}), row({"zz"}), row({"a"})}); }, "can't find the key", nullptr},
        {"fixMapKey meeting the column count", [](ZDataGrid& g) { g.fixMapKey({row({2})}); },
         "beyond the keys' range", nullptr},
        {"fixMapKey meeting -1", [](ZDataGrid& g) { g.fixMapKey({row({-1})}); }, "beyond the keys' range", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZDataGrid g;
        g.Header()->setColumns({DataValue("a"), DataValue("b")});
        g.setData({row({"x", "y"})});
        // errorOf gives an empty text when nothing is thrown, so a call that wrongly succeeds
        // fails here too.
        EXPECT_EQ(errorOf([&] { c.act(g); }), c.text);
        if (c.after) c.after(g);
    }
}

TEST(ZDataGridTest, FixMapKeyTurnsReferencesIntoPositions) {
    ZDataGrid g;
    g.Header()->setColumns({DataValue("a"), DataValue("b")});
    // A reference may be a column name, a position written as text or a position as a number. b is
    // at position 1, so "b" and "1" both become 1, and 0 stays 0.
    auto byName = row({"b", "x"}), byText = row({"1"}), byNumber = row({0}), bad = row({"nope"}), after = row({"b"});
    // The rows are converted one after another without rollback. The throw at bad, the fourth row,
    // leaves three converted and the fifth untouched.
    EXPECT_EQ(errorOf([&] { g.fixMapKey({byName, byText, byNumber, bad, after}); }), "can't find the key");
    EXPECT_EQ((*byName)[0], DataValue(1));
    EXPECT_EQ((*byName)[1], DataValue("x")) << "other columns stay";
    EXPECT_EQ((*byText)[0], DataValue(1));
    EXPECT_EQ((*byNumber)[0], DataValue(0));
    EXPECT_EQ((*after)[0], DataValue("b")) << "rows after the failing one stay as they were";

    auto second = row({"x", "a"});
    // The second argument picks the cell that holds the reference, the first cell by default.
    g.fixMapKey({second}, 1);
    EXPECT_EQ((*second)[1], DataValue(0));
    EXPECT_NO_THROW(g.fixMapKey({}));
}

TEST(ZDataGridTest, PrimaryIndexMarksColumnsAndIgnoresPositionsOutside) {
    ZDataGrid g;
    g.Header()->setColumns({DataValue("a"), DataValue("b")});
    // Marks add up on the columns, while PrimaryColumn follows the latest valid call.
    g.Header()->setPrimaryIndex(0);
    g.Header()->setPrimaryIndex(1);
    EXPECT_TRUE(g.Header()->Columns()[0]->isPrimary()) << "an earlier mark stays";
    EXPECT_EQ(g.Header()->PrimaryColumn(), g.Header()->Columns()[1]);
    // Two columns allow positions 0 and 1. 2 and -1 lie just outside and are ignored without an
    // error, so the primary column does not change.
    g.Header()->setPrimaryIndex(2);
    g.Header()->setPrimaryIndex(-1);
    EXPECT_EQ(g.Header()->PrimaryColumn(), g.Header()->Columns()[1]);
}

TEST(ZDataGridTest, CreateFromDataGridSharesHeaderAndRows) {
    ShopGrid s;
    s.grid.setData({row({}), row({})});
    ZDataGrid other;
    other.createFromDataGrid(s.grid);
    // Both grids now use one header object, so a column added to it belongs to both.
    EXPECT_EQ(other.Header(), s.grid.Header());
    // The row lists compare pointer by pointer, so this shows the same rows and not just equal
    // cells.
    EXPECT_EQ(other.Data(), s.grid.Data());
}

TEST(ZDataGridTest, FullNamesAndTableClones) {
    ZTable shop("shop");
    auto id = col("id", kInt, {}, true);
    shop.Header()->setColumns({id, col("price", kNumber, 100)});
    shop.setData({row({}), row({}), row({{}, 5})});
    // All three rows came without an id, the last one giving just a price, so the counter has
    // reached 3.
    ASSERT_EQ(id->currentIncrement(), 3);

    // Full naming puts the table's name and a dot before each column name, and the plain names are
    // then no longer keys of the clone.
    auto full = shop.clone(true);
    EXPECT_EQ(full->TableName(), "shop");
    EXPECT_EQ(full->findKey("shop.id"), 0);
    EXPECT_EQ(full->findKey("shop.price"), 1);
    EXPECT_EQ(full->findKey("id"), -1);
    EXPECT_EQ(full->Data(), shop.Data()) << "the clone holds the same row objects";
    EXPECT_EQ(id->currentIncrement(), 3) << "cloning never advances the source's counter";
    // The clone has column objects of its own with their own counters. The shared rows already
    // carry ids, so filling them uses no number.
    EXPECT_EQ(full->Header()->Columns()[0]->currentIncrement(), 0) << "filled rows use no number";
    EXPECT_TRUE(full->Header()->Columns()[0]->isIncrese());
    EXPECT_EQ(full->Header()->Columns()[1]->storedDefault(), DataValue(100));

    // Without the argument the clone keeps the plain column names.
    auto plain = shop.clone();
    EXPECT_EQ(plain->findKey("id"), 0);

    ZTable unnamed("");
    unnamed.Header()->setColumns({DataValue("id"), DataValue("price")});
    unnamed.setData({});
    auto copy = unnamed.clone(true);
    EXPECT_EQ(copy->findKey("id"), 0);
    EXPECT_EQ(copy->findKey("price"), 1);

    // A grid that was never named keeps plain names under full naming.
    ZDataGrid bare;
    auto c = col("x", kString);
    bare.addColumn(c);
    // The grid has no name yet, so there is nothing to put in front.
    c->setIsFullName(true);
    EXPECT_EQ(c->name(), "x");
    bare.setName("g");
    // The full name is put together when this is called, so it has to be called again after naming
    // the grid.
    c->setIsFullName(true);
    EXPECT_EQ(c->name(), "g.x");
    // The header keeps the key from when the column was added, so lookups still go by "x" although
    // the column now calls itself "g.x".
    EXPECT_EQ(bare.findKey("x"), 0) << "the header's keys are not updated";

    ZTable empty("e");
    // Cloning a table without columns meets the same header check as setData.
    EXPECT_EQ(errorOf([&] { empty.clone(); }), "header isn't defined");
}

TEST(ZDataGridTest, TableNameIsFixedWhileGridNameChanges) {
    ZTable t("items");
    EXPECT_EQ(t.name(), std::optional<std::string>("items"));
    // setName reaches the grid's name and leaves the table name from construction alone.
    t.setName("other");
    EXPECT_EQ(t.TableName(), "items");
    ZDataGrid g;
    // A grid that was never named reports no name at all, not an empty one.
    EXPECT_FALSE(g.name().has_value());
}

}  // namespace
