/*
 * Checks how an object's members are listed, read, written and called by name at run time. Pet
 * publishes a table of accessors; traversal picks entries from it by kind, using bit flags, and
 * returns names with values, where a method becomes an object bound to its target. Direct reads
 * and writes by name go through the same table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/data/DataTable.hpp"
#include "lib/data/ZBoundMethod.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "lib/utils/ZTraversal.hpp"

using namespace velmora;

namespace {

// One member of every kind.
class Pet : public ZObject {
public:
    DataValue level = 3;
    std::string nick = "tama";
    int secret = 0;

    const ZMemberTable& memberTable() const override {
        // Built on the first call and shared by every Pet, so the accessors take the object as an
        // argument and must not capture one.
        static const ZMemberTable table(
            "tests.Pet",
            {ZMember::variable<Pet>("level", [](const Pet& p) { return p.level; },
                                    [](Pet& p, const DataValue& v) { p.level = v; }),
             ZMember::readonly<Pet>("kind", [](const Pet&) { return DataValue("dragon"); }),
             ZMember::writeonly<Pet>("password", [](Pet& p, const DataValue& v) { p.secret = static_cast<int>(v.toNumber()); }),
             ZMember::readwrite<Pet>("name", [](const Pet& p) { return DataValue(p.nick); },
                                     [](Pet& p, const DataValue& v) { p.nick = v.toText(); }),
             ZMember::method<Pet>("grow",
                                  [](Pet& p, const DataList& args) {
                                      // Without an argument the level grows by 1. toNumber also
                                      // copes with a level that the setter stored as a text.
                                      p.level = p.level.toNumber() + (args.empty() ? 1 : args[0].toNumber());
                                      return p.level;
                                  }),
             ZMember::constant("MAX", 99)});
        return table;
    }
};

// Keeps the order of the entries, so the flag table checks order as well as content.
std::vector<std::string> keys(const DataTable& t) {
    std::vector<std::string> out;
    for (const auto& e : t.entries()) out.push_back(e.key);
    return out;
}

TEST(ZTraversalTest, FlagsChooseKinds) {
    auto pet = std::make_shared<Pet>();
    struct Case {
        int flags;
        std::vector<std::string> names;
    };
    // 0 means every listed kind, but 16, which matches no kind, gives nothing. The result is
    // grouped by kind and not by declaration: password comes before kind although it is declared
    // after it.
    const std::vector<Case> cases = {
        {0, {"level", "password", "kind", "grow"}},
        {ZTraversal::ALL_READABLE_VARIABLES, {"level", "kind"}},
        {ZTraversal::VARIABLES, {"level"}},
        {ZTraversal::WRITEONLY_ACCESSORS, {"password"}},
        {ZTraversal::READONLY_ACCESSORS, {"kind"}},
        {ZTraversal::METHODS, {"grow"}},
        {16, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(keys(ZTraversal::traver(pet, c.flags)), c.names) << c.flags;
}

TEST(ZTraversalTest, ValuesAndBoundMethods) {
    auto pet = std::make_shared<Pet>();
    const DataTable all = ZTraversal::traver(pet);
    EXPECT_EQ(all.get("level"), DataValue(3));
    EXPECT_EQ(all.get("kind"), DataValue("dragon"));
    // A missing key would read as none too; that password is listed at all is shown by the flag
    // table.
    EXPECT_TRUE(all.get("password").isNone());
    EXPECT_FALSE(all.has("name")) << "read-write properties are never listed";
    EXPECT_FALSE(all.has("MAX")) << "nor constants";

    // The raw pointer stays valid because the table still holds the object.
    auto* grow = dynamic_cast<ZBoundMethod*>(all.get("grow").objectRef().get());
    ASSERT_TRUE(grow);
    EXPECT_EQ(grow->target(), pet);
    // 3 + 2 = 5, and the next line shows that the pet itself changed, not a copy.
    EXPECT_EQ(grow->invoke({DataValue(2)}), DataValue(5));
    EXPECT_EQ(pet->level, DataValue(5));
    EXPECT_TRUE(ZTraversal::traver(nullptr).empty());
}

TEST(ZTraversalTest, MemberTableReadsAndWritesByName) {
    auto pet = std::make_shared<Pet>();
    const auto& t = pet->memberTable();
    // The table was named "tests.Pet"; the part before the dot is dropped.
    EXPECT_EQ(t.className(), "Pet");
    EXPECT_EQ(t.read(*pet, "name"), DataValue("tama"));
    EXPECT_EQ(t.read(*pet, "MAX"), DataValue(99));
    // Write-only and unknown names both read as none, so a reader cannot tell them apart, whereas
    // write reports by its result whether a value was taken.
    EXPECT_TRUE(t.read(*pet, "password").isNone()) << "write-only";
    EXPECT_TRUE(t.read(*pet, "nothing").isNone());
    EXPECT_TRUE(t.write(*pet, "password", 42));
    EXPECT_EQ(pet->secret, 42);
    EXPECT_FALSE(t.write(*pet, "kind", 1)) << "read-only";
    EXPECT_EQ(DataValue(pet).toText(), "[object Pet]");
}

}  // namespace
