// The battle request of the world map against the stand-in server on a free port: the energy
// recovery first, then the battle start, and the battle record handed to the battle controller.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Server.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/net/Network.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;

namespace {

class MapBattleRequest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        ASSERT_GT(m_port, 0);
        const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/vmr";
        auto& g = GlobalManager::instance();
        g.loginURL_out = base + "/vmrLogin.au";
        g.dataURL_out = base + "/gamedata.py";
        GlobalManager::language = "EN";
        rt::DeviceStore::setCurrent(m_store);
    }
    void TearDown() override {
        m_server->stop();
        rt::setLogSink(m_sink);
    }
    bool pump(const std::function<bool()>& done, int ms = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<std::string> calls() {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& l : m_log)
            for (const char* name : {"recoverStamina", "battleStart"})
                if (l.find(std::string(" ") + name + " ") != std::string::npos) out.emplace_back(name);
        return out;
    }
    // A new player with the dictionaries, logged in on the data endpoint.
    void newPlayer() {
        bool dict = false;
        PlayerController::getGameDict([&] { dict = true; });
        ASSERT_TRUE(pump([&] { return dict; }));
        auto& sim = ServerInterfaceManager::instance();
        WireValue account;
        sim.callLoginServer("quickRegist", {"ipad", "ios 5.0.1", std::string(48, 'm'), "1.0.0", "", "", "", ""},
                            [&](const WireValue& r) { account = r; });
        ASSERT_TRUE(pump([&] { return account.isArray(); }));
        PlayerData::accountID = account[0].toText();
        PlayerData::securitykey = account[1].toText();
        WireValue created;
        sim.callLoginServer("quickPlay", {"Mira", 0, 1, PlayerData::accountID, PlayerData::securitykey},
                            [&](const WireValue& r) { created = r; });
        ASSERT_TRUE(pump([&] { return created.isArray(); }));
        PlayerController::setPlayerDataByServer(created[3]);
        PlayerController::setPetInfoByServer(created[5]);
        PlayerData::appID = created[0].toText();
        PlayerData::key = created[2].toText();
        PlayerData::idArr = {PlayerData::appID, PlayerData::UID, PlayerData::key};
    }

    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    rt::LogSink m_sink;
};

TEST_F(MapBattleRequest, TheTutorialBattleStartsAfterTheEnergyRecoveryWithSortedBouts) {
    ASSERT_NO_FATAL_FAILURE(newPlayer());
    auto& map = MapController::instance();
    BattleController::instance().battleData.reset();
    map.requestBattleDataHelp();
    ASSERT_TRUE(pump([&] { return map.lastBattle() != nullptr; }));

    EXPECT_EQ(calls(), (std::vector<std::string>{"recoverStamina", "battleStart"})) << "one after the other";
    auto battle = BattleController::instance().battleData;
    ASSERT_EQ(battle, map.lastBattle());
    EXPECT_GE(battle->boutNum, 1);
    ASSERT_EQ(static_cast<int>(battle->bouts.size()), battle->boutNum);
    for (std::size_t i = 1; i < battle->bouts.size(); ++i) EXPECT_LT(battle->bouts[i - 1]->id, battle->bouts[i]->id);
    EXPECT_FALSE(battle->key.empty());
    const MapVO* level = PlayerData::instance().getMapVOById(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(battle->levelID, 1);
    EXPECT_EQ(battle->levelName, level->name);
    EXPECT_EQ(battle->bgImage, level->background);
    EXPECT_EQ(battle->currBout, 0);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Battle_POP);
}

TEST_F(MapBattleRequest, ARefusedStartOpensNoBattle) {
    ASSERT_NO_FATAL_FAILURE(newPlayer());
    auto& map = MapController::instance();
    // A level of a locked land: the server refuses it, the common error policy shows its text.
    map.currStageID = 3;
    map.currAreaID = 1;
    map.currMapID = 1;
    map.requestBattleData();
    ASSERT_TRUE(pump([&] { return calls().size() == 2 && MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount > 0; }));
    EXPECT_EQ(map.lastBattle(), nullptr);
    EXPECT_NE(PopUpManager::instance().currPop, PopUpType::Battle_POP);
}

}  // namespace
