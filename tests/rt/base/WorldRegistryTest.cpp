#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

using namespace velmora::rt;
using Kind = WorldRegistry::Kind;

namespace {

// Removes the keys a case registered, so no hook outlives the locals it points at.
struct Unregister {
    std::vector<const void*> keys;
    ~Unregister() {
        for (const void* k : keys) WorldRegistry::remove(k);
    }
};

TEST(WorldRegistry, ResetDropsObjectsNewestFirstAndRestoresKeptStateTwiceOver) {
    std::vector<std::string> ran;
    int a = 0, b = 0, kept = 0, keptResets = 0;
    Unregister guard{{&a, &b, &kept}};
    ASSERT_TRUE(WorldRegistry::add(&a, "a", Kind::Drop, [&] { ran.push_back("a"); }));
    ASSERT_TRUE(WorldRegistry::add(&kept, "kept", Kind::Keep, [&] {
        ran.push_back("kept");
        kept = 0;
        ++keptResets;
    }));
    ASSERT_TRUE(WorldRegistry::add(&b, "b", Kind::Drop, [&] { ran.push_back("b"); }));
    kept = 42;

    WorldRegistry::resetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a", "kept"}));
    EXPECT_EQ(kept, 0);
    EXPECT_FALSE(WorldRegistry::contains(&a));
    EXPECT_FALSE(WorldRegistry::contains(&b));
    EXPECT_TRUE(WorldRegistry::contains(&kept));

    // A second reset finds nothing to drop and only puts the kept state back again.
    ran.clear();
    kept = 7;
    WorldRegistry::resetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(keptResets, 2);
}

TEST(WorldRegistry, AKeyRegistersOnceAndRemovedEntriesNeverRun) {
    int obj = 0, gone = 0, calls = 0;
    Unregister guard{{&obj, &gone}};
    EXPECT_TRUE(WorldRegistry::add(&obj, "obj", Kind::Keep, [&] { ++calls; }));
    EXPECT_FALSE(WorldRegistry::add(&obj, "obj again", Kind::Keep, [&] { calls += 100; }));
    EXPECT_TRUE(WorldRegistry::add(&gone, "gone", Kind::Drop, [&] { calls += 1000; }));
    WorldRegistry::remove(&gone);
    WorldRegistry::remove(&gone);  // unknown now: ignored
    WorldRegistry::resetAll();
    EXPECT_EQ(calls, 1);
}

TEST(WorldRegistry, KeepValuePutsTheStartingValueBack) {
    std::string name = "start";
    std::vector<int> list{1, 2};
    Unregister guard{{&name, &list}};
    WorldRegistry::keepValue("name", name, "start");
    WorldRegistry::keepValue("list", list, std::vector<int>{1, 2});
    name = "changed";
    list.push_back(3);
    WorldRegistry::resetAll();
    EXPECT_EQ(name, "start");
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

// Objects made while the world is reset (a destructor reaching for another singleton) are
// dropped by the same reset; a hook that throws does not stop the others.
TEST(WorldRegistry, ObjectsMadeDuringTheResetAreDroppedTooAndFailuresAreContained) {
    std::vector<std::string> ran;
    std::vector<std::string> logged;
    auto oldSink = setLogSink([&](LogLevel, std::string_view, std::string_view m) { logged.emplace_back(m); });
    int first = 0, late = 0, thrower = 0, kept = 0;
    Unregister guard{{&first, &late, &thrower, &kept}};
    WorldRegistry::add(&first, "first", Kind::Drop, [&] { ran.push_back("first"); });
    WorldRegistry::add(&thrower, "thrower", Kind::Drop, [] { throw std::runtime_error("boom"); });
    bool madeLate = false;
    WorldRegistry::add(&kept, "kept", Kind::Keep, [&] {
        ran.push_back("kept");
        // A kept object's reset that makes a new object on the way (once).
        if (!std::exchange(madeLate, true))
            WorldRegistry::add(&late, "late", Kind::Drop, [&] { ran.push_back("late"); });
    });
    WorldRegistry::resetAll();
    setLogSink(oldSink);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "kept", "late", "kept"}));
    EXPECT_FALSE(WorldRegistry::contains(&late));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("thrower"), std::string::npos);
}

TEST(WorldRegistry, AResetFromInsideAHookIsIgnored) {
    int outer = 0, inner = 0, innerRuns = 0;
    Unregister guard{{&outer, &inner}};
    WorldRegistry::add(&inner, "inner", Kind::Keep, [&] { ++innerRuns; });
    WorldRegistry::add(&outer, "outer", Kind::Drop, [] { WorldRegistry::resetAll(); });
    WorldRegistry::resetAll();
    EXPECT_EQ(innerRuns, 1);
}

}  // namespace
