#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestUtil.hpp"
#include "lib/data/RecordFieldNames.hpp"
#include "lib/data/RecordFields.hpp"
#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridColumn.hpp"
#include "lib/data/ZRecordSet.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

using namespace velmora;
using datatest::row;
using Strings = std::vector<std::string>;

namespace {

RecordFieldNames::Ref names(Strings n) { return std::make_shared<const RecordFieldNames>(std::move(n)); }

// Sets the given names to the given values.
void setAll(RecordFields& f, const RecordFieldNames::Ref& n, const std::vector<DataValue>& values) {
    f.setAll(n, [&](std::size_t k) -> const DataValue& { return values[k]; });
}

// "name=value" for each field, in order.
Strings dump(const RecordFields& f) {
    Strings out;
    for (std::size_t i = 0; i < f.size(); ++i) out.push_back(f.nameAt(i) + "=" + f.valueAt(i).toText());
    return out;
}

TEST(RecordFieldsTest, NamesKeepTheirFirstPlaceAndNewOnesGoLast) {
    struct Step {
        Strings names;
        std::vector<DataValue> values;
        Strings after;
    };
    const std::vector<Step> steps = {
        {{"a", "b"}, {1, 2}, {"a=1", "b=2"}},
        {{"b", "c"}, {20, 30}, {"a=1", "b=20", "c=30"}},
        {{"c", "a"}, {"x", "y"}, {"a=y", "b=20", "c=x"}},
        {{"d"}, {DataValue()}, {"a=y", "b=20", "c=x", "d="}},
        {{}, {}, {"a=y", "b=20", "c=x", "d="}},
    };
    RecordFields f;
    for (const auto& s : steps) {
        setAll(f, names(s.names), s.values);
        EXPECT_EQ(dump(f), s.after);
    }
    EXPECT_TRUE(f.has("d"));
    EXPECT_FALSE(f.has("e"));
    EXPECT_TRUE(f.get("e").isNone());
    f.clear();
    EXPECT_EQ(f.size(), 0u);
    EXPECT_FALSE(f.has("a"));
    setAll(f, names({"z"}), {9});
    EXPECT_EQ(dump(f), (Strings{"z=9"})) << "a cleared snapshot starts again";
}

TEST(RecordFieldsTest, RecordsTakingTheSameStepsShareNamesNotValues) {
    const auto first = names({"id", "name"});
    RecordFields r1, r2, r3;
    setAll(r1, first, {1, "one"});
    setAll(r2, first, {2, "two"});
    setAll(r3, names({"name"}), {"three"});  // another first step
    // The same added names under two objects (two maps of one grid) take one step.
    setAll(r1, names({"hp", "name"}), {10, "uno"});
    setAll(r2, names({"hp", "name"}), {20, "dos"});
    setAll(r3, names({"hp", "name"}), {30, "tres"});
    EXPECT_EQ(dump(r1), (Strings{"id=1", "name=uno", "hp=10"}));
    EXPECT_EQ(dump(r2), (Strings{"id=2", "name=dos", "hp=20"}));
    EXPECT_EQ(dump(r3), (Strings{"name=tres", "hp=30"}));

    const auto& grown = first->step(names({"hp", "name"}));
    EXPECT_EQ(grown.result->names(), (Strings{"id", "name", "hp"}));
    EXPECT_EQ(grown.slots, (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(&first->step(names({"name", "hp"})), &first->step(names({"name", "hp"}))) << "a step is made once";
    EXPECT_EQ(first->step(names({"name"})).result, first.get()) << "no new name: the same names";
}

// Steps between names that point at each other (a record read again through its own map) must
// not keep the names alive once no record or map holds them.
TEST(RecordFieldsTest, KeptStepsDoNotKeepNamesAlive) {
    std::weak_ptr<const RecordFieldNames> gone1, gone2;
    {
        auto n1 = names({"a"});
        auto n2 = names({"b"});
        gone1 = n1;
        gone2 = n2;
        RecordFields f, g;
        setAll(f, n1, {1});
        setAll(f, n1, {2});  // a step from n1 by n1
        setAll(g, n2, {3});
        setAll(g, n1, {4});  // n2 keeps a step by n1 ...
        n1->step(n2);        // ... and n1 one by n2
        EXPECT_EQ(dump(f), (Strings{"a=2"}));
        EXPECT_EQ(dump(g), (Strings{"b=3", "a=4"}));
    }
    EXPECT_TRUE(gone1.expired());
    EXPECT_TRUE(gone2.expired());
}

TEST(RecordFieldsTest, ManyNamesAreFoundByIndex) {
    Strings many;
    for (int i = 0; i < 30; ++i) many.push_back("f" + std::to_string(i));
    const auto n = names(many);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(n->find("f" + std::to_string(i)), i);
    EXPECT_EQ(n->find("f30"), -1);
    EXPECT_EQ(n->find(""), -1);
    EXPECT_EQ(names({"a", "b"})->find("b"), 1);
    EXPECT_EQ(names({"a", "b"})->find("c"), -1);
}

// Records that reached a set by different steps each keep their own names through a join.
TEST(RecordFieldsTest, JoinOverRecordsOfDifferentFields) {
    auto make = [](const std::string& col, ZDataGrid::Rows rows) {
        auto g = std::make_unique<ZDataGrid>();
        g->addColumn(std::make_shared<ZDataGridColumn>(col, ZDataFormat::TYPE_INT));
        g->setData(std::move(rows));
        return g;
    };
    auto ga = make("id", {row({1})});
    auto gb = make("k", {row({2}), row({3})});
    ZRecordSet a, b, joined;
    a.addGrid(*ga);
    b.addGrid(*gb);
    joined.addHeader(ga->Header());  // the records' first table
    joined.setRowData({a.Data()[0], b.Data()[0], b.Data()[1]});
    auto hp = make("hp", {row({10}), row({20}), row({30})});
    joined.addGrid(*hp);
    Strings got;
    for (const auto& r : joined.Data()) got.push_back(dump(r->FieldData())[0] + " " + dump(r->FieldData())[1]);
    EXPECT_EQ(got, (Strings{"id=1 hp=10", "k=2 hp=20", "k=3 hp=30"}));
    EXPECT_EQ(joined.Data()[0]->FieldData().size(), 2u);
    EXPECT_TRUE(joined.Data()[1]->FieldData().get("id").isNone());
}

}  // namespace
