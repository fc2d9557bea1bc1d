// The game framework's array and class helpers that work on the data library's dynamic values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/data/DataTable.hpp"
#include "lib/data/DataValue.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "org/utils/ArrayUtil.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/display/Sprite.hpp"

using namespace velmora;

namespace {

// Test object with one member of each kind the helpers tell apart: plain DataValue variables,
// title as a read-write property over a std::string, and power as a read-only property worked out
// from hp. clone takes the variables and title, while cloneProperty is checked on the variables.
class Hero : public ZObject {
public:
    DataValue hp = 10;
    DataValue mp = 3;
    DataValue tag = "a";
    std::string title = "knight";

    const ZMemberTable& memberTable() const override {
        // A function-local static, so the table is built on the first call and each Hero hands out
        // the same address. The getClass check further down compares that address.
        static const ZMemberTable table(
            "game.data.Hero",
            {ZMember::variable<Hero>("hp", [](const Hero& h) { return h.hp; }, [](Hero& h, const DataValue& v) { h.hp = v; }),
             ZMember::variable<Hero>("mp", [](const Hero& h) { return h.mp; }, [](Hero& h, const DataValue& v) { h.mp = v; }),
             ZMember::variable<Hero>("tag", [](const Hero& h) { return h.tag; }, [](Hero& h, const DataValue& v) { h.tag = v; }),
             ZMember::readwrite<Hero>("title", [](const Hero& h) { return DataValue(h.title); },
                                      [](Hero& h, const DataValue& v) { h.title = v.toText(); }),
             ZMember::readonly<Hero>("power", [](const Hero& h) { return DataValue(h.hp.toNumber() * 2); })});
        return table;
    }
};

TEST(ArrayUtilOverDataValueTest, CloneIsDeepAndKeepsSharing) {
    DataValue inner = DataValue::list({1, 2});
    DataValue src = DataValue::table({{"a", inner}, {"b", inner}, {"n", 5}, {"t", "x"}});
    // From here the table contains itself, so a copy that did not remember the containers it had
    // already visited would never end.
    src.tablePtr()->set("self", src);  // a cycle
    DataValue copy = ArrayUtil::clone(src);
    ASSERT_TRUE(copy.isTable());
    // Tables and lists compare by identity, so this shows that a new table was made; it says
    // nothing about the contents.
    EXPECT_NE(copy, src);
    const DataTable& t = *copy.tablePtr();
    EXPECT_NE(t.get("a"), inner) << "lists are copied";
    EXPECT_EQ(t.get("a"), t.get("b")) << "a list shared twice stays shared in the copy";
    EXPECT_EQ(t.get("self"), copy) << "the cycle points at the copy";
    EXPECT_EQ(t.get("a").toText(), "1,2");
    // inner is still the list held by src, so src now reads 1,2,3 under both "a" and "b" while the
    // copy keeps its own two elements.
    inner.listPtr()->push_back(3);
    EXPECT_EQ(t.get("a").toText(), "1,2") << "later changes of the source do not reach the copy";
    EXPECT_EQ(t.get("n"), DataValue(5));
    EXPECT_EQ(t.get("t"), DataValue("x"));
    std::vector<std::string> keys;
    for (const auto& e : t.entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "n", "t", "self"}));
    src.tablePtr()->remove("self");  // end the cycle so the test leaks nothing
    // The copy has a cycle of its own, separate from the one in src, and it has to be broken
    // separately.
    copy.tablePtr()->remove("self");

    auto hero = std::make_shared<Hero>();
    DataValue h = ArrayUtil::clone(DataValue(hero));
    ASSERT_TRUE(h.isTable()) << "an object comes back as a plain table";
    EXPECT_EQ(h.tablePtr()->get("hp"), DataValue(10));
    EXPECT_EQ(h.tablePtr()->get("title"), DataValue("knight"));
    EXPECT_FALSE(h.tablePtr()->has("power")) << "read-only properties do not survive";
    EXPECT_EQ(ArrayUtil::clone(7), DataValue(7));
}

TEST(ArrayUtilOverDataValueTest, OrderRootPutsRootsFirstAndFollowsReferences) {
    // Builds one record: "ivname" is its own name and "iv" names the record or records it hangs
    // from, as a text or a list of texts.
    auto rec = [](const char* name, DataValue iv) { return DataValue::table({{"ivname", name}, {"iv", iv}}); };
    DataList records = {rec("c", "b"), rec("b", "a"), rec("a", ""), rec("loop1", "loop2"), rec("loop2", "loop1"),
                        rec("d", DataValue::list({"a", "c"})), rec("root2", DataValue()), rec("lost", "nobody")};
    // Roots come first in input order: a, then root2. c stands first in the input but hangs from
    // b, which hangs from a, so b and c follow. d lists a and c and lands after both. loop1 and
    // loop2 wait for each other and lost names no known record, so these three end the list in
    // their input order.
    DataList& out = ArrayUtil::orderRoot(records);
    // Sorting happens in place and the same list is returned, which is why the names can be read
    // from records below.
    EXPECT_EQ(&out, &records);
    std::vector<std::string> names;
    for (const auto& r : records) names.emplace_back(r.tablePtr()->get("ivname").text());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "root2", "b", "c", "d", "loop1", "loop2", "lost"}));
}

TEST(ArrayUtilOverDataValueTest, OrderDepthSortsByChildIndex) {
    auto parent = std::make_shared<rt::Sprite>();
    auto a = std::make_shared<rt::Sprite>(), b = std::make_shared<rt::Sprite>(), c = std::make_shared<rt::Sprite>();
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    // A sprite without a parent has no child index; it sorts before the children, whose indexes
    // are a 0, b 1 and c 2.
    auto loose = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<rt::DisplayObject>> list = {c, a, loose, b};
    ArrayUtil::orderDepth(list);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<rt::DisplayObject>>{loose, a, b, c}));
}

TEST(ClassUtilOverDataValueTest, ClonePropertyAndClassNames) {
    auto from = std::make_shared<Hero>(), to = std::make_shared<Hero>();
    from->hp = 99;
    from->mp = 42;
    from->tag = "z";
    from->title = "mage";
    // The pattern is searched for inside the name and need not match all of it: "p$" finds hp and
    // mp but not tag. The target object itself is returned.
    EXPECT_EQ(ClassUtil::cloneProperty(from, to, "p$"), to);
    EXPECT_EQ(to->hp, DataValue(99));
    EXPECT_EQ(to->mp, DataValue(42));
    EXPECT_EQ(to->tag, DataValue("a")) << "names not matching the pattern stay";
    EXPECT_EQ(to->title, "knight") << "only variables are copied";
    // Without a pattern tag is copied as well.
    ClassUtil::cloneProperty(from, to);
    EXPECT_EQ(to->tag, DataValue("z"));
    auto other = std::make_shared<Hero>();
    ClassUtil::cloneProperty(from, other, "(");  // an invalid pattern copies nothing
    EXPECT_EQ(other->hp, DataValue(10));

    EXPECT_EQ(ClassUtil::getClass(from), &from->memberTable());
    EXPECT_EQ(ClassUtil::getClass(nullptr), nullptr);
    EXPECT_EQ(ClassUtil::getClassPackage(from), "game.data.Hero");
    EXPECT_EQ(ClassUtil::getClassPackage(nullptr), "");
}

}  // namespace
