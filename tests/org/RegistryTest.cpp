/*
 * Checks that registered screens and commands can be created by key, and that lookups by linkage
 * name cope without a library. Registration has to run first, because it fills the registries that
 * are then walked.
 */
#include <gtest/gtest.h>

#include <set>

#include "org/core/ClassRegistration.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/library/Library.hpp"

using namespace velmora;

TEST(ClassRegistry, EveryRegisteredKeyCreates) {
    registerFrameworkClasses();
    auto screenKeys = ClassUtil::screens().keys();
    std::set<std::string> keys(screenKeys.begin(), screenKeys.end());
    EXPECT_EQ(PopUpType::all.size(), 37u);
    // Each popup path must be a registered key; the registry may hold further screens.
    for (auto path : PopUpType::all) EXPECT_TRUE(keys.count(std::string(path))) << path;
    for (const auto& key : screenKeys) {
        auto factory = ClassUtil::getClassByPackage(key);
        ASSERT_TRUE(factory) << key;
        auto screen = (*factory)();
        ASSERT_NE(screen, nullptr) << key;
        // A screen must report the key it was created from, which catches a factory registered
        // under the wrong path.
        EXPECT_EQ(screen->type(), key);
    }
    auto commandKeys = AbcDispatcher::commands().keys();
    EXPECT_EQ(commandKeys.size(), 7u);
    for (const auto& key : commandKeys) EXPECT_NE(AbcDispatcher::commands().create(key), nullptr) << key;
    EXPECT_FALSE(ClassUtil::getClassByPackage("org.module.ui.nothing.pop.Nothing_POP"));
}

TEST(ClassUtil, LinkageLookupsWithoutALibraryItem) {
    // The current library is shared state, so it is kept here and put back at the end.
    auto saved = rt::Library::currentShared();
    rt::Library::setCurrent(nullptr);
    EXPECT_FALSE(ClassUtil::getClassByLinkage("NoSuch_view"));
    auto clip = ClassUtil::getInstanceByLinkage("NoSuch_view");
    EXPECT_NE(dynamic_cast<rt::MovieClip*>(clip.get()), nullptr);  // a new empty clip
    // The class name is the part after the last dot.
    EXPECT_EQ(ClassUtil::getClassName("org.module.ui.map.pop.Map_POP"), "Map_POP");
    rt::Library::setCurrent(saved);
}
