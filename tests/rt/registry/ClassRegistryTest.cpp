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
    EXPECT_TRUE(reg.registerType<MapPop>("org.module.ui.map.pop.Map_POP"));
    int made = 0;
    EXPECT_TRUE(reg.registerClass("org.module.ui.shop.pop.Shop_POP", [&made] {
        ++made;
        return std::make_shared<ShopPop>();
    }));
    auto a = reg.create("org.module.ui.map.pop.Map_POP");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind(), "map");
    auto s1 = reg.create("org.module.ui.shop.pop.Shop_POP");
    auto s2 = reg.create("org.module.ui.shop.pop.Shop_POP");
    ASSERT_NE(s1, nullptr);
    EXPECT_NE(s1, s2);  // a fresh instance per call
    EXPECT_EQ(made, 2);

    for (const char* unknown : {"", "org.module.ui.map.pop.map_POP", "org.module.ui.map.pop", "Map_POP"})
        EXPECT_EQ(reg.create(unknown), nullptr) << unknown;
    EXPECT_FALSE(reg.contains("Map_POP"));
    EXPECT_TRUE(reg.contains("org.module.ui.map.pop.Map_POP"));
}

TEST(ClassRegistry, KeysReplaceAndRefusals) {
    ClassRegistry<Screen> reg;
    EXPECT_FALSE(reg.registerClass("", [] { return std::make_shared<MapPop>(); }));
    EXPECT_FALSE(reg.registerClass("a.B", nullptr));
    reg.registerType<ShopPop>("z.Last");
    reg.registerType<MapPop>("a.First");
    reg.registerType<ShopPop>("a.First");  // replaces
    EXPECT_EQ(reg.keys(), (std::vector<std::string>{"a.First", "z.Last"}));
    EXPECT_EQ(reg.create("a.First")->kind(), "shop");
    EXPECT_TRUE(reg.unregisterClass("z.Last"));
    EXPECT_FALSE(reg.unregisterClass("z.Last"));
    EXPECT_EQ(reg.size(), 1u);
    reg.clear();
    EXPECT_EQ(reg.create("a.First"), nullptr);
}

}  // namespace
