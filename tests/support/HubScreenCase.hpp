#pragma once
// The steps of an end-to-end case on the screens under the hub bar: waiting for a screen to be
// current, tapping a shown node once its opening motion has ended, and screenshots without what
// moves with the real time the server's replies take (the news ticker, the summon button's glow
// and the debug mode's frame-rate monitor).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "support/E2EClient.hpp"

namespace velmora::testing {

inline bool onScreen(E2EClient& client, const char* type, int ms = 15000) {
    return client.driver().runUntil([type] { return PopUpManager::instance().currPop == type; }, ms);
}

inline void tapShown(E2EClient& client, const char* path) {
    ASSERT_TRUE(client.waitShown(path)) << path << ": " << client.driver().resolve(path).error().message;
    client.driver().stepFrames(8);
    client.tap(path);
}

inline void hubShot(E2EClient& client, const std::string& folder, const std::string& name,
                    const std::vector<test::SkippedArea>& skipped = {}) {
    client.driver().stepFrames(24);
    Common_POP::instance().removeEffectByName("summon_DB");
    auto& strip = Common_POP::instance().textScroll_DB;
    const bool ticker = strip && strip->visible();
    if (strip) strip->setVisible(false);
    rt::DisplayObject* stats = client.driver().find("**.stats");
    if (stats) stats->setVisible(false);
    client.compareShot(folder, name, skipped);
    if (strip) strip->setVisible(ticker);
    if (stats) stats->setVisible(true);
}

}  // namespace velmora::testing
