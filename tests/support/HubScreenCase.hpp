#pragma once
// The steps of an end-to-end case on the screens under the hub bar: waiting for a screen to be
// current, tapping a shown node once its opening motion has ended, and screenshots without what
// moves with the real time the server's replies take (the news ticker, the summon button's glow
// and the debug mode's frame-rate monitor), and a player past the tutorial with granted pets.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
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

inline bool onScreen(E2EClient& client, const char* type, int ms = 15000) { return client.waitScreen(type, ms); }

inline void tapShown(E2EClient& client, const char* path) { client.tapShown(path); }

// From the title: Start, the home screen, the picture news closed.
inline void titleToHome(E2EClient& client) { client.titleToHome(); }

// A new player made over the title, the tutorial's lessons reported done (with any further data
// calls in the same batch), one pet of each kind granted (pastTutorialWithPets), and a fresh
// login to the home screen with the picture news closed.
inline void newPlayerAtHome(E2EClient& client, const std::string& name, const std::vector<int>& kinds = {},
                            std::vector<ServerInterfaceManager::Request> more = {}) {
    client.returningPlayerAtHome(name, kinds, std::move(more));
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
    client.compareHubShot(folder, name, skipped);
}

// From the tutorial's map: the lessons reported done (with any further data calls in the same
// batch), then one pet of each kind from the debug grant.
inline void pastTutorialWithPets(E2EClient& client, const std::vector<int>& kinds,
                                 std::vector<ServerInterfaceManager::Request> more = {}) {
    client.pastTutorialWithPets(kinds, std::move(more));
}

// The fixture of a case run in English and in Japanese (parameter "en" or "jp"): a stand-in
// server (with the debug grants unless told otherwise), and the client started in that language
// with its data in a folder of the case's own.
class HubScreenCase : public ::testing::TestWithParam<const char*> {
protected:
    explicit HubScreenCase(std::string folder, bool grants = true) : m_folder(std::move(folder)), m_grants(grants) {}
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startClient(m_client, m_folder, GetParam(), m_grants)); }
    void TearDown() override { m_client.reset(); }

    E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return testing::onScreen(client(), type); }
    void tap(const char* path) { tapShown(client(), path); }
    // The hub screen shot of the case's folder.
    void shot(const std::string& name) { hubShot(client(), m_folder, name); }

private:
    std::string m_folder;
    bool m_grants;
    std::unique_ptr<E2EClient> m_client;
};

}  // namespace velmora::testing
