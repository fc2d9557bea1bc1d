// The facade, the dictionary road and the data holders against the stand-in server on a free port.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/controller/PlayerController.hpp"
#include "game/data/FreshThingData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ImageLoader.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;

namespace {

// Fixture that gives each test its own local server and points the client at it. Requests really
// travel, so tests start a call and then pump until its effect shows.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A port of 0 means there is no server to talk to; a fatal failure here makes gtest skip
        // the test body.
        ASSERT_GT(m_server.port(), 0);
        m_server.connectClient();
    }

    // Runs the network and the timers until the condition holds (at most ms).
    static bool pump(const std::function<bool()>& done, int ms = 10000) {
        // Returns whether the condition came true in time, so callers assert on the result; a
        // condition that stays false turns it into a plain wait.
        return velmora::testing::LocalServer::pump(done, ms);
    }
    int served(const std::string& call) { return m_server.served(call); }
    std::string serverLog() { return m_server.log(); }
    // Turns the callback-style load into one blocking step: true once the callback has run, false
    // when the default ten seconds pass without it.
    bool loadDictionaries() {
        bool done = false;
        PlayerController::getGameDict([&] { done = true; });
        return pump([&] { return done; });
    }
    // Asks exists() first, so instance() is reached only when there is a box; a box that was never
    // shown also counts as no error.
    static bool noErrorShown() { return !MessageBox_CP::exists() || MessageBox_CP::instance().hook().shownCount == 0; }

    velmora::testing::LocalServer m_server;
    // Initialised from m_server, so it must stay declared after it.
    const std::shared_ptr<rt::MemoryDeviceStore> store = m_server.store();
};

TEST_F(GameServerTest, DictionariesComeFromTheServerThenFromTheDeviceCache) {
    // Three kinds of device entry are planted: an account, a player's battle data and a cached
    // picture. The first download must remove only the picture.
    ASSERT_TRUE(store->setString("VelmoraAccountInfo", "account"));
    ASSERT_TRUE(store->setString("1042_BattleData", "battle"));
    ASSERT_TRUE(store->setString("http://127.0.0.1/img/h_001.png=1", "picture"));

    ASSERT_TRUE(loadDictionaries()) << serverLog();
    EXPECT_TRUE(noErrorShown());
    EXPECT_EQ(served("getDict"), 1) << serverLog();
    auto& pd = PlayerData::instance();
    ASSERT_FALSE(pd.stageDic.empty());
    ASSERT_FALSE(pd.petsInCollection().empty());
    EXPECT_FALSE(pd.skillDic.empty());
    EXPECT_TRUE(PVPData::instance().activityData() != nullptr);
    const std::string version = PlayerController::GameDicVersion.value_or("");
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(store->getString("language").value_or(""), R"({"curLanguage":"EN"})");
    EXPECT_EQ(store->getString("VelmoraAccountInfo").value_or(""), "account");
    EXPECT_EQ(store->getString("1042_BattleData").value_or(""), "battle");
    EXPECT_FALSE(store->getString("http://127.0.0.1/img/h_001.png=1").has_value()) << "the picture cache goes";
    // The downloaded dictionaries are kept here; the second login reads them back and must leave
    // the entry identical.
    const std::string cache = store->getString("basicInfo").value_or("");
    ASSERT_FALSE(cache.empty());

    // A second login: same version, same language, nothing in memory.
    const std::size_t kinds = pd.petsInCollection().size();
    const std::size_t stages = pd.stageDic.size();
    // With both the player data and the version cleared, the dictionaries can only come back from
    // the device or the server. The getVersion count rises to 2 while getDict stays at 1, so they
    // came from the device.
    pd.reset();
    PlayerController::GameDicVersion.reset();
    // A fresh picture entry shows whether the wipe runs again; with a matching version it must
    // survive.
    ASSERT_TRUE(store->setString("http://127.0.0.1/img/h_002.png=1", "picture"));
    ASSERT_TRUE(loadDictionaries());
    EXPECT_EQ(served("getDict"), 1) << "no download: " << serverLog();
    EXPECT_EQ(served("getVersion"), 2);
    EXPECT_EQ(pd.petsInCollection().size(), kinds);
    EXPECT_EQ(pd.stageDic.size(), stages);
    EXPECT_EQ(PlayerController::GameDicVersion, version);
    EXPECT_EQ(store->getString("http://127.0.0.1/img/h_002.png=1").value_or(""), "picture") << "nothing wiped";
    EXPECT_EQ(store->getString("basicInfo").value_or(""), cache);

    // Another language downloads again even with the same version.
    GlobalManager::language = "JP";
    ASSERT_TRUE(loadDictionaries());
    EXPECT_EQ(served("getDict"), 2);
    EXPECT_EQ(store->getString("language").value_or(""), R"({"curLanguage":"JP"})");
    EXPECT_TRUE(noErrorShown());
}

TEST_F(GameServerTest, ANewPlayersSessionHeadsTheDataCallsAndTheHoldersReadTheReplies) {
    // The dictionaries, then the account and the player, made on the login endpoint.
    ASSERT_NO_FATAL_FAILURE(m_server.newPlayer());
    auto& sim = ServerInterfaceManager::instance();
    auto& pd = PlayerData::instance();
    EXPECT_EQ(pd.name, "Mira");
    EXPECT_GT(pd.staminaMax, 0);
    EXPECT_GE(pd.bagTotal(), 1);
    ASSERT_NE(pd.petsForBattle[0], nullptr);
    EXPECT_FALSE(pd.petsForBattle[0]->name.empty()) << "completed from the downloaded species";

    // The step report is accepted under the session head.
    pd._stepNO = 0;
    pd.setStepNO(1);
    // The server counts a call before the client has handled its reply, so the wait also requires
    // the connecting display to be gone.
    ASSERT_TRUE(pump([&] { return served("finishTutorial") == 1 && !Connecting_CP::isShown(); })) << serverLog();

    // Only these two loads report back through a callback. The others are followed by the data
    // they fill or by the server's count of their call.
    bool friends = false, rivals = false;
    FriendData::instance().syncFriendsByServer([&] { friends = true; });
    PVPData::instance().loadBattleReportByServer();
    PVPData::instance().loadRivalsAndTop10ByServer(true, [&] { rivals = true; });
    FreshThingData::instance().loadFreshThingByServer();
    PictureNewsData::instance().loadNews();
    sim.callLoginServer("getAllAdvertisement", {}, [](const WireValue& r) { NewsData::instance().load(r); });
    ASSERT_TRUE(pump([&] {
        return friends && rivals && FreshThingData::instance().data().has_value() && served("andriodSeeNews") == 1 &&
               served("getAllAdvertisement") == 1 && served("getPVPHistory") == 1;
    })) << serverLog();
    // History, picture news and advertisements were judged by the server's count alone, so their
    // replies may still be on the way; errors are checked only once nothing is pending.
    ASSERT_TRUE(pump([&] { return !Connecting_CP::isShown(); }));
    EXPECT_TRUE(noErrorShown()) << MessageBox_CP::instance().hook().lastText;
    ASSERT_TRUE(PVPData::instance().rivals().has_value());
    EXPECT_FALSE(PVPData::instance().rivals()->empty()) << "the stand-in has rivals";
    ASSERT_TRUE(PVPData::instance().top10().has_value());
    EXPECT_FALSE(FreshThingData::instance().data()->empty());
}

TEST_F(GameServerTest, PictureNewsCompleteOnceWhetherThePictureLoadsOrNot) {
    const std::string img = "http://127.0.0.1:" + std::to_string(m_server.port()) + "/vmr/img/";
    int finished = 0;
    std::vector<std::shared_ptr<PictureNewsVO>> items;
    // The first address is a picture the server has, the second is one it lacks; both must end in
    // completion, so finished reaches 2.
    for (const std::string& url : {img + "h_001.png", img + "no_such_picture.png"}) {
        auto item = std::make_shared<PictureNewsVO>();
        item->setCompleteFunc([&finished] { ++finished; });
        item->load(WireValue::array({1, url, 0, "text", ""}));
        items.push_back(item);
    }
    ASSERT_TRUE(pump([&] { return finished == 2; }));
    for (const auto& item : items) EXPECT_TRUE(item->isComplete());
    EXPECT_EQ(items[0]->getImg(), items[0]->getImg()) << "one picture per item";
    EXPECT_TRUE(items[0]->getImg()->loaded());
    // The condition never holds, so this simply waits 300 ms and gives a second, unwanted
    // completion the chance to show up.
    pump([] { return false; }, 300);  // nothing more arrives
    EXPECT_EQ(finished, 2);
}

TEST_F(GameServerTest, RegistrationPageGetsThePasswordIntact) {
    auto& sim = ServerInterfaceManager::instance();
    // A default json value is null, so is_object() turning true marks the arrival of each reply.
    nlohmann::json check, reg, mismatch, after;
    sim.callVerifyName("velmora_1", [&](const nlohmann::json& j) { check = j; });
    ASSERT_TRUE(pump([&] { return check.is_object(); }));
    EXPECT_EQ(check.value("valid", ""), "Y");
    // The passwords contain "&", "=" and a space, which separate fields in a form body, and differ
    // only in the last character. If they were cut at "&", both would read "p" and match, so the
    // mismatch error shows that they arrived whole.
    sim.callLpRegister("velmora_1", "p&a=ss 1", "p&a=ss 2", [&](const nlohmann::json& j) { mismatch = j; });
    ASSERT_TRUE(pump([&] { return mismatch.is_object(); }));
    EXPECT_EQ(mismatch.value("error_code", ""), "10204") << "the two passwords arrive and differ";
    // The same name is used again, so this also shows that the refused attempt did not take it.
    sim.callLpRegister("velmora_1", "p&a=ss 1", "p&a=ss 1", [&](const nlohmann::json& j) { reg = j; });
    ASSERT_TRUE(pump([&] { return reg.is_object(); }));
    EXPECT_EQ(reg.value("result", ""), "true") << reg.dump();
    // The name was free in the first check and is now registered, so the answer turns from Y to N.
    sim.callVerifyName("velmora_1", [&](const nlohmann::json& j) { after = j; });
    ASSERT_TRUE(pump([&] { return after.is_object(); }));
    EXPECT_EQ(after.value("valid", ""), "N");
}

}  // namespace
