/*
 * Checks a registry that maps dotted path names to factories and creates objects behind a common
 * base type. Registration returns a result that is either ok or carries an error code, while
 * creating an unknown name gives null. The small screen types exist to tell, through their kind,
 * which factory made an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/registry/ClassRegistry.hpp"

using velmora::rt::ClassRegistry;

namespace {

struct Screen {
    virtual ~Screen() = default;
    virtual std::string kind() const = 0;
};
struct MapPop : Screen {
    std::string kind() const override { return "map"; }
};
struct ShopPop : Screen {
    std::string kind() const override { return "shop"; }
};

TEST(ClassRegistry, CreatesByDottedPathAndGivesNullForUnknown) {
    ClassRegistry<Screen> reg;
    EXPECT_TRUE(reg.registerType<MapPop>("org.module.ui.map.pop.Map_POP").ok());
    int made = 0;
    EXPECT_TRUE(reg.registerClass("org.module.ui.shop.pop.Shop_POP", [&made] {
                       // Counts the factory's runs, to show that create() calls it each time and
                       // registration does not.
                       ++made;
                       return std::make_shared<ShopPop>();
                   }).ok());
    auto a = reg.create("org.module.ui.map.pop.Map_POP");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind(), "map");
    auto s1 = reg.create("org.module.ui.shop.pop.Shop_POP");
    auto s2 = reg.create("org.module.ui.shop.pop.Shop_POP");
    ASSERT_NE(s1, nullptr);
    EXPECT_NE(s1, s2);  // a fresh instance per call
    EXPECT_EQ(made, 2);

    // Names match whole and by exact case: the empty name, a different capital, a leading part and
    // the last part alone all find nothing.
    for (const char* unknown : {"", "org.module.ui.map.pop.map_POP", "org.module.ui.map.pop", "Map_POP"})
        EXPECT_EQ(reg.create(unknown), nullptr) << unknown;
    EXPECT_FALSE(reg.contains("Map_POP"));
    EXPECT_TRUE(reg.contains("org.module.ui.map.pop.Map_POP"));
}

TEST(ClassRegistry, KeysAndRefusals) {
    using velmora::rt::Error;
    ClassRegistry<Screen> reg;
    const auto noPath = reg.registerClass("", [] { return std::make_shared<MapPop>(); });
    ASSERT_FALSE(noPath.ok());
    EXPECT_EQ(noPath.error().code, Error::Code::Invalid);
    // A null factory is refused at registration, so the name stays free instead of failing later
    // in create().
    const auto noFactory = reg.registerClass("a.B", nullptr);
    ASSERT_FALSE(noFactory.ok());
    EXPECT_EQ(noFactory.error().code, Error::Code::Invalid);
    EXPECT_FALSE(reg.contains("a.B"));

    ASSERT_TRUE(reg.registerType<ShopPop>("z.Last").ok());
    ASSERT_TRUE(reg.registerType<MapPop>("a.First").ok());
    // A second registration of a name is refused, naming it, and the first one stays.
    const auto twice = reg.registerType<ShopPop>("a.First");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().code, Error::Code::Duplicate);
    EXPECT_NE(twice.message().find("a.First"), std::string::npos) << twice.message();
    EXPECT_FALSE(reg.registerClass("a.First", [] { return std::make_shared<ShopPop>(); }).ok());
    // The keys come back sorted: "z.Last" was registered first but is listed last.
    EXPECT_EQ(reg.keys(), (std::vector<std::string>{"a.First", "z.Last"}));
    // Still a map, so neither refused attempt replaced the first factory.
    EXPECT_EQ(reg.create("a.First")->kind(), "map");
    // Once unregistered, the name is free again.
    EXPECT_TRUE(reg.unregisterClass("z.Last"));
    // The second removal finds nothing and says so through its result.
    EXPECT_FALSE(reg.unregisterClass("z.Last"));
    EXPECT_EQ(reg.size(), 1u);
    ASSERT_TRUE(reg.unregisterClass("a.First"));
    ASSERT_TRUE(reg.registerType<ShopPop>("a.First").ok());
    EXPECT_EQ(reg.create("a.First")->kind(), "shop");
    reg.clear();
    EXPECT_EQ(reg.create("a.First"), nullptr);
}

}  // namespace
