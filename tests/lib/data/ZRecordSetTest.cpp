/*
 * Drives ZRecordSet with small grids built in memory. addGrid joins a grid to the records by row
 * position, and the tests read the outcome back through FieldData, Index, PageRecord and the memo
 * cache. The helpers flatten a column or the indices into a plain vector, so one expectation
 * checks both content and order. Much of what is checked is timing: the page number, the memo
 * cache and a record's field values each catch up with a change only at certain calls. Sets and
 * grids are local to a test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DataTestUtil.hpp"
#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridColumn.hpp"
#include "lib/data/ZRecordSet.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

using namespace velmora;
using datatest::errorOf;
using datatest::row;
using Strings = std::vector<std::string>;

namespace {

// A grid with the given columns (name, type, key) and rows.
std::unique_ptr<ZDataGrid> grid(std::vector<std::tuple<std::string, int, bool>> cols, ZDataGrid::Rows rows,
                                std::string name = "") {
    auto g = std::make_unique<ZDataGrid>();
    // An empty name skips setName, so the grid keeps the name it was constructed with.
    if (!name.empty()) g->setName(name);
    for (auto& [n, t, key] : cols) g->addColumn(std::make_shared<ZDataGridColumn>(n, t, key));
    g->setData(std::move(rows));
    return g;
}

// Reads through FieldData, so the texts are the values the record has mapped by name, not the
// grid's live cells. toText lets ints be compared as strings.
Strings field(const ZRecordSet::Records& records, const std::string& name) {
    Strings out;
    for (const auto& r : records) out.push_back(r->FieldData().get(name).toText());
    return out;
}

// Collects the index each record reports rather than its place in the list, so a record that was
// moved but not renumbered shows up. Works on the set's own data and on a list from memoFind.
template <class List>
std::vector<int> indices(const List& records) {
    std::vector<int> out;
    for (const auto& r : records) out.push_back(r->Index());
    return out;
}

// The single cell equals the row's starting position, so a value read back tells which row it came
// from.
ZDataGrid::Rows numbered(int n) {
    ZDataGrid::Rows rows;
    for (int i = 0; i < n; ++i) rows.push_back(row({i}));
    return rows;
}

TEST(ZRecordSetTest, Paging) {
    ZRecordSet set;
    auto g = grid({{"n", ZDataFormat::TYPE_INT, false}}, numbered(25));
    set.addGrid(*g);
    EXPECT_EQ(set.RecordCount(), 25);
    // Ten records per page is the default, so 25 records give pages of 10, 10 and 5.
    EXPECT_EQ(set.PageCount(), 3);
    EXPECT_TRUE(set.isBOF());
    EXPECT_FALSE(set.isEOF());
    set.setAbsolutePage(3);
    EXPECT_EQ(field(set.PageRecord(), "n"), (Strings{"20", "21", "22", "23", "24"}));
    EXPECT_TRUE(set.isEOF());
    EXPECT_FALSE(set.isBOF());
    // Pages out of range are clamped when set: 7 becomes 3, while 0 and -2 become 1. A valid page
    // such as 2 passes through.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{7, 3}, {0, 1}, {-2, 1}, {2, 2}}) {
        set.setAbsolutePage(in);
        EXPECT_EQ(set.AbsolutePage(), out) << in;
    }
    set.setAbsolutePage(2);
    EXPECT_EQ(field(set.PageRecord(), "n").front(), "10");

    // Fewer records: the page is pulled back by the next PageRecord read, not before.
    set.setAbsolutePage(3);
    auto kept = set.RowData();
    // Twelve records make two pages, so page 3 no longer exists. AbsolutePage goes on reporting 3
    // until PageRecord is read, which moves it to page 2 and returns records 10 and 11.
    set.setRowData(ZRecordSet::Records(kept.begin(), kept.begin() + 12));
    EXPECT_EQ(set.AbsolutePage(), 3);
    EXPECT_EQ(field(set.PageRecord(), "n"), (Strings{"10", "11"}));
    EXPECT_EQ(set.AbsolutePage(), 2);

    // With a size of zero or below there are no pages, and reading PageRecord takes the page
    // number from 2 back to 1.
    for (int size : {0, -3}) {
        set.setPageSize(size);
        EXPECT_EQ(set.PageSize(), size) << "stored unchecked";
        EXPECT_EQ(set.PageCount(), 0);
        EXPECT_TRUE(set.PageRecord().empty());
        EXPECT_EQ(set.AbsolutePage(), 1);
    }
}

// The page number is 1 even with a page count of 0, and that page counts as both the beginning and
// the end.
TEST(ZRecordSetTest, EmptySet) {
    ZRecordSet set;
    EXPECT_EQ(set.PageCount(), 0);
    EXPECT_EQ(set.AbsolutePage(), 1);
    EXPECT_TRUE(set.PageRecord().empty());
    EXPECT_TRUE(set.isBOF());
    EXPECT_TRUE(set.isEOF());
    EXPECT_TRUE(set.MemoCache().empty());
}

// No key is matched in a join: row i of the second grid goes to record i. A column name found in
// both grids is redirected to the later one, while "id" still reads from the first.
TEST(ZRecordSetTest, JoinByPositionAndLaterGridTakesTheName) {
    ZRecordSet set;
    auto a = grid({{"id", ZDataFormat::TYPE_INT, true}, {"name", ZDataFormat::TYPE_STRING, false}},
                  {row({1, "one"}), row({2, "two"})});
    auto b = grid({{"name", ZDataFormat::TYPE_STRING, false}, {"hp", ZDataFormat::TYPE_INT, false}},
                  {row({"uno", 10}), row({"dos", 20})});
    set.addGrid(*a);
    set.addGrid(*b);
    EXPECT_EQ(field(set.Data(), "name"), (Strings{"uno", "dos"}));
    EXPECT_EQ(field(set.Data(), "id"), (Strings{"1", "2"}));
    EXPECT_EQ(field(set.Data(), "hp"), (Strings{"10", "20"}));
    const auto* name = set.HeadMap()->find("name");
    ASSERT_TRUE(name);
    // A header entry holds the grid's place in the join and the column's place in that grid, so
    // "name" moves from table 0, column 1 to table 1, column 0.
    EXPECT_EQ(name->tableIndex, 1);
    EXPECT_EQ(name->columnIndex, 0);
    ASSERT_EQ(set.Data()[1]->Data().size(), 2u);
    EXPECT_EQ(set.Data()[1]->Data()[1], b->Data()[1]) << "records hold the grid's rows";
    const DataTable t = set.HeadMap()->toTable();
    EXPECT_EQ(t.get("id").tablePtr()->get("isKey"), DataValue(true));
    EXPECT_EQ(t.get("hp").tablePtr()->get("tableIndex"), DataValue(1));
    EXPECT_EQ(t.get("hp").tablePtr()->get("columnIndex"), DataValue(1));
}

// A join that throws is not rolled back. With 2 records against 3 rows, "extra" is already in the
// header map, yet each record still has only its first row.
TEST(ZRecordSetTest, FailedJoinKeepsHeaderAndFieldEntries) {
    ZRecordSet set;
    auto a = grid({{"id", ZDataFormat::TYPE_INT, false}}, numbered(2));
    auto b = grid({{"extra", ZDataFormat::TYPE_INT, false}}, numbered(3));
    set.addGrid(*a);
    EXPECT_EQ(errorOf([&] { set.addGrid(*b); }), "row count is not accord");
    EXPECT_TRUE(set.HeadMap()->find("extra"));
    EXPECT_EQ(set.Headers()->size(), 2u);
    EXPECT_EQ(set.Data()[0]->Data().size(), 1u) << "no record was extended";
}

TEST(ZRecordSetTest, JoinIntoHeadersWithoutRecordsReadsMissingCellsAsNone) {
    ZRecordSet set;
    auto a = grid({{"id", ZDataFormat::TYPE_INT, true}}, numbered(3));
    set.addGrid(*a);
    auto clone = set.cloneStructure();
    // The clone shares the header map and headers with its source and starts without records.
    EXPECT_EQ(clone->HeadMap(), set.HeadMap());
    EXPECT_EQ(clone->Headers(), set.Headers());
    EXPECT_EQ(clone->PageSize(), 10);

    auto b = grid({{"hp", ZDataFormat::TYPE_INT, false}}, {row({5}), row({6})});
    // The records take b's rows at table 0; "hp" points at table 1, which they lack.
    clone->addGrid(*b);
    ASSERT_EQ(clone->RecordCount(), 2);
    EXPECT_TRUE(clone->Data()[0]->FieldData().get("hp").isNone());
    // "id" still points at table 0, column 0, where the first cell of b's row now sits, so it
    // reads 5.
    EXPECT_EQ(clone->Data()[0]->FieldData().get("id"), DataValue(5));
    // Either index out of range, negative included, gives an empty value instead of an error.
    EXPECT_EQ(clone->Data()[1]->cell(1, 0), DataValue());
    EXPECT_EQ(clone->Data()[1]->cell(0, 9), DataValue());
    EXPECT_EQ(clone->Data()[1]->cell(-1, 0), DataValue());
    ASSERT_TRUE(clone->memoFind("id=6"));
    EXPECT_EQ(clone->memoFind("id=6")->size(), 1u);
    EXPECT_NO_THROW(clone->sortData("hp")) << "a sort over missing cells keeps every record";
    EXPECT_EQ(clone->RecordCount(), 2);
}

// setData on a filled set replaces the records instead of joining to them. Indices restart at 0
// and the memo cache follows: "id=7" is found and "id=0" is gone.
TEST(ZRecordSetTest, DataOnNonEmptySetReplacesRecords) {
    ZRecordSet set;
    auto a = grid({{"id", ZDataFormat::TYPE_INT, true}}, numbered(3));
    set.addGrid(*a);
    set.setData({row({7}), row({8})});
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_EQ(indices(set.Data()), (std::vector<int>{0, 1}));
    EXPECT_EQ(field(set.Data(), "id"), (Strings{"7", "8"}));
    EXPECT_TRUE(set.memoFind("id=7"));
    EXPECT_FALSE(set.memoFind("id=0"));
}

TEST(ZRecordSetTest, MemoCacheListsRecordsByKeyText) {
    ZRecordSet set;
    auto a = grid({{"id", ZDataFormat::TYPE_INT, true}, {"w", ZDataFormat::TYPE_NUMBER, false}},
                  {row({7, 1.5}), row({7, 2}), row({9, 3})});
    set.addGrid(*a);
    // Cache keys have the form column=text. The two records with id 7 share one entry, so three
    // records make two entries.
    ASSERT_EQ(set.MemoCache().size(), 2u);
    ASSERT_TRUE(set.memoFind("id=7"));
    EXPECT_EQ(indices(*set.memoFind("id=7")), (std::vector<int>{0, 1}));
    EXPECT_EQ(indices(*set.memoFind("id=9")), (std::vector<int>{2}));
    EXPECT_FALSE(set.memoFind("w=1.5")) << "only key columns enter the cache";

    // A second key column joined by position enters only at the next rebuild.
    auto b = grid({{"code", ZDataFormat::TYPE_STRING, true}}, {row({"x"}), row({"y"}), row({"x"})});
    set.addGrid(*b);
    EXPECT_FALSE(set.memoFind("code=x"));
    set.initMemoCache();
    ASSERT_TRUE(set.memoFind("code=x"));
    EXPECT_EQ(indices(*set.memoFind("code=x")), (std::vector<int>{0, 2}));

    // Real numbers key by their text form.
    auto c = grid({{"r", ZDataFormat::TYPE_NUMBER, true}}, {row({0.1}), row({2.0})});
    ZRecordSet reals;
    reals.addGrid(*c);
    EXPECT_TRUE(reals.memoFind("r=0.1"));
    // The text form of 2.0 has no fraction, which is why the key is "r=2".
    EXPECT_TRUE(reals.memoFind("r=2"));
}

TEST(ZRecordSetTest, SortsTextsCaseInsensitively) {
    ZRecordSet set;
    auto a = grid({{"t", ZDataFormat::TYPE_STRING, true}}, {row({"b"}), row({"A"}), row({"c"})});
    set.addGrid(*a);
    set.sortData("t");
    EXPECT_EQ(field(set.Data(), "t"), (Strings{"A", "b", "c"}));
    // Sorting renumbers the records, so each index equals the new position.
    EXPECT_EQ(indices(set.Data()), (std::vector<int>{0, 1, 2}));
    set.sortData("t", "DESC");
    EXPECT_EQ(field(set.Data(), "t"), (Strings{"c", "b", "A"}));
    set.sortData("t", "asc");
    EXPECT_EQ(field(set.Data(), "t"), (Strings{"c", "b", "A"})) << "only \"ASC\" is ascending";
    // The cache holds the records themselves, so the one found under "t=b" reports its current
    // index 1, although it was added at 0.
    EXPECT_EQ(indices(*set.memoFind("t=b")), (std::vector<int>{1})) << "the cache keeps its lists";

    // UTF-16 order: a supplementary character (a surrogate pair) sorts before U+FF21.
    auto u = grid({{"t", ZDataFormat::TYPE_STRING, false}}, {row({"\xEF\xBC\xA1"}), row({"\xF0\x9F\x98\x80"}), row({"z"})});
    // U+1F600 is stored in UTF-16 with the lead unit D83D, which is below FF21, so it sorts first
    // although its code point is higher. Comparing code points or UTF-8 bytes would swap the two.
    ZRecordSet uset;
    uset.addGrid(*u);
    uset.sortData("t");
    EXPECT_EQ(field(uset.Data(), "t"), (Strings{"z", "\xF0\x9F\x98\x80", "\xEF\xBC\xA1"}));
}

TEST(ZRecordSetTest, SortErrorsAndUnsortableTypes) {
    ZRecordSet set;
    auto a = grid({{"n", ZDataFormat::TYPE_INT, false}, {"d", ZDataFormat::TYPE_DATE, false}},
                  {row({3, 1}), row({1, 2}), row({2, 3})});
    set.addGrid(*a);
    // Taken as a copy, so a reordering inside the set would show in the comparisons below.
    auto before = set.Data();
    EXPECT_EQ(errorOf([&] { set.sortData("missing"); }), "can't find the key");
    EXPECT_EQ(set.Data(), before);
    set.sortData("d");
    EXPECT_EQ(set.Data(), before) << "a date column gives no order";
    // The sort column is recorded even though its type gives no order.
    EXPECT_EQ(set.sortColumnIndex(), 1);
}

// Numbers in order, then every non-number, in both orders; from many seeded shuffles.
TEST(ZRecordSetTest, NumericSortPutsNonNumbersLastInBothOrders) {
    // The fixed seed and plain remainders give the same rows on every platform, whereas the
    // standard distributions may differ between libraries.
    std::mt19937 rng(20261229);
    for (int round = 0; round < 50; ++round) {
        ZDataGrid::Rows rows;
        const int n = 5 + static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) {
            // Cases 0 and 1 give values that are not numbers, case 3 gives quarters from 0 to
            // 24.75, and the default gives ints from -50 to 49.
            switch (rng() % 6) {
                case 0: rows.push_back(row({"text"})); break;
                case 1: rows.push_back(row({DataValue::list({1})})); break;
                case 2: rows.push_back(row({std::to_string(rng() % 50)})); break;  // numeric text
                case 3: rows.push_back(row({static_cast<double>(rng() % 100) / 4.0})); break;
                default: rows.push_back(row({static_cast<int>(rng() % 100) - 50}));
            }
        }
        auto g = grid({{"v", ZDataFormat::TYPE_NUMBER, false}}, rows);
        for (const char* order : {"ASC", "DESC"}) {
            SCOPED_TRACE(std::string(order) + " round " + std::to_string(round));
            // A fresh set for each order makes DESC start from the shuffled rows and not from the
            // ASC result.
            ZRecordSet set;
            set.addGrid(*g);
            set.sortData("v", order);
            std::vector<double> numbers;
            // Starts at the size, so every number passes until the first non-number lowers it.
            // With a non-number at 4, a number at 6 fails because 6 is not below 4.
            std::size_t firstNonNumber = set.Data().size();
            for (std::size_t i = 0; i < set.Data().size(); ++i) {
                const auto v = set.Data()[i]->FieldData().get("v").numberOf();
                if (!v) {
                    firstNonNumber = std::min(firstNonNumber, i);
                    continue;
                }
                EXPECT_LT(i, firstNonNumber) << "a number after a non-number";
                numbers.push_back(*v);
            }
            if (std::string(order) == "ASC")
                EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
            else
                EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
            EXPECT_EQ(set.RecordCount(), n);
            for (int i = 0; i < n; ++i) EXPECT_EQ(set.Data()[static_cast<std::size_t>(i)]->Index(), i);
        }
    }
}

// The record shares its row with the grid, but FieldData is a copy made earlier. A write to the
// grid's cell stays invisible until makeMapData copies the cells again, while setData refreshes
// the copy itself.
TEST(ZRecordSetTest, RowFieldDataIsASnapshot) {
    ZRecordSet set;
    auto a = grid({{"v", ZDataFormat::TYPE_INT, false}}, {row({1})});
    set.addGrid(*a);
    const auto& rec = set.Data()[0];
    (*a->Data()[0])[0] = 5;
    EXPECT_EQ(rec->FieldData().get("v"), DataValue(1));
    rec->makeMapData();
    EXPECT_EQ(rec->FieldData().get("v"), DataValue(5));
    rec->setData({row({9})});
    EXPECT_EQ(rec->FieldData().get("v"), DataValue(9));
}

}  // namespace
