#pragma once
// The steps of an end-to-end case on the screens under the hub bar: waiting for a screen to be
// current, tapping a shown node once its opening motion has ended, and screenshots without what
// moves with the real time the server's replies take (the news ticker, the summon button's glow
// and the debug mode's frame-rate monitor), and a player past the tutorial with granted pets.
#include <memory>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/PlayerData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/E2EClient.hpp"

namespace velmora::testing {

// The client of the case ("<name>_<lang>") in the language's locale; with grants the stand-in
// serves the debug grant calls (and turns the debug mode on).
inline void startClient(std::unique_ptr<E2EClient>& client, const std::string& name, const std::string& lang,
                        bool grants) {
    client = std::make_unique<E2EClient>(name + "_" + lang);
    if (grants) {
        client->server().debugGrants = true;
        ASSERT_GT(client->server().start(), 0);
    }
    ASSERT_GT(client->port(), 0);
    ASSERT_TRUE(client->start(lang == "jp" ? "ja-JP" : "en-US"));
}

inline bool onScreen(E2EClient& client, const char* type, int ms = 15000) {
    return client.driver().runUntil([type] { return PopUpManager::instance().currPop == type; }, ms);
}

inline void tapShown(E2EClient& client, const char* path) {
    ASSERT_TRUE(client.waitShown(path)) << path << ": " << client.driver().resolve(path).error().message;
    client.driver().stepFrames(8);
    client.tap(path);
}

// From the title: Start, the home screen, the picture news closed.
inline void titleToHome(E2EClient& client) {
    ASSERT_NO_FATAL_FAILURE(tapShown(client, "**.Game_Start_POP.**.confirm_start_DB"));
    ASSERT_TRUE(onScreen(client, PopUpType::Home_Page_POP)) << client.serverLog();
    ASSERT_NO_FATAL_FAILURE(tapShown(client, "**.PictureNews_POP.**.close_DB"));
    client.driver().stepFrames(30);
}

// A new player made over the title, the tutorial's lessons reported done (with any further data
// calls in the same batch), one pet of each kind granted (pastTutorialWithPets), and a fresh
// login to the home screen with the picture news closed.
inline void pastTutorialWithPets(E2EClient& client, const std::vector<int>& kinds,
                                 std::vector<ServerInterfaceManager::Request> more = {});
inline void newPlayerAtHome(E2EClient& client, const std::string& name, const std::vector<int>& kinds = {},
                            std::vector<ServerInterfaceManager::Request> more = {}) {
    auto& driver = client.driver();
    ASSERT_NO_FATAL_FAILURE(client.newPlayerThroughWelcome(name));
    ASSERT_TRUE(onScreen(client, PopUpType::Map_POP)) << client.serverLog();
    ASSERT_TRUE(client.waitShown("**.Map_POP"));
    driver.stepFrames(24);
    ASSERT_NO_FATAL_FAILURE(pastTutorialWithPets(client, kinds, std::move(more)));
    PopUpManager::othersToTitle();
    ASSERT_NO_FATAL_FAILURE(titleToHome(client));
}

// After a login to the home screen: the daily summon offer, which follows the picture news while
// a free draw is due, is closed with the back key as a player would, so the hub bar is free.
inline void closeDailyOffer(E2EClient& client) {
    auto& driver = client.driver();
    driver.stepFrames(24);
    if (auto* offer = driver.find("**.Summon_Daily_POP"); offer && offer->stage()) {
        driver.stepFrames(12);
        driver.pressBack();
        driver.stepFrames(12);
    }
    const rt::DisplayObject* left = driver.find("**.Summon_Daily_POP");
    ASSERT_FALSE(left && left->stage()) << "the daily summon offer stays open";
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

// From the tutorial's map: the lessons reported done (with any further data calls in the same
// batch), then, once those are answered, one pet of each kind from the debug grant (the server
// must be started with debug grants). In that order because the team lesson's step gives a
// reserve pet to a player who has none.
inline void pastTutorialWithPets(E2EClient& client, const std::vector<int>& kinds,
                                 std::vector<ServerInterfaceManager::Request> more) {
    int done = 0;
    std::vector<ServerInterfaceManager::Request> steps;
    for (int step = 1; step < 9; ++step)
        steps.emplace_back("finishTutorial", WireValue::Array{step, step + 1},
                           std::vector<ZRPCResultHandler>{[&done](const WireValue&) { ++done; }});
    const int first = 8 + static_cast<int>(more.size());
    for (auto& call : more) {
        call.callBacks.push_back([&done](const WireValue&) { ++done; });
        steps.push_back(std::move(call));
    }
    ServerInterfaceManager::instance().callMoreRequest(std::move(steps));
    ASSERT_TRUE(client.driver().runUntil([&] { return done == first; }, 10000)) << client.serverLog();
    std::vector<ServerInterfaceManager::Request> grants;
    for (int kind : kinds)
        grants.emplace_back("addPet", WireValue::Array{PlayerData::UID, kind, 1},
                            std::vector<ZRPCResultHandler>{[&done](const WireValue&) { ++done; }});
    if (grants.empty()) return;
    ServerInterfaceManager::instance().callLoginRequest(std::move(grants));
    const int all = first + static_cast<int>(kinds.size());
    ASSERT_TRUE(client.driver().runUntil([&] { return done == all; }, 10000)) << client.serverLog();
}

// The fixture of a case run in English and in Japanese (parameter "en" or "jp"): a stand-in
// server with the debug grants, and the client started in that language with its data in a
// folder of the case's own.
class HubScreenCase : public ::testing::TestWithParam<const char*> {
protected:
    explicit HubScreenCase(std::string folder) : m_folder(std::move(folder)) {}
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startClient(m_client, m_folder, GetParam(), true)); }
    void TearDown() override { m_client.reset(); }

    E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return testing::onScreen(client(), type); }
    void tap(const char* path) { tapShown(client(), path); }
    // The hub screen shot of the case's folder.
    void shot(const std::string& name) { hubShot(client(), m_folder, name); }

private:
    std::string m_folder;
    std::unique_ptr<E2EClient> m_client;
};

}  // namespace velmora::testing
