// The battle request of the world map against the stand-in server on a free port: the energy
// recovery first, then the battle start, and the battle record handed to the battle controller.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/controller/BattleController.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;

namespace {

class MapBattleRequest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_server.port(), 0);
        m_server.connectClient();
    }
    bool pump(const std::function<bool()>& done, int ms = 10000) {
        return velmora::testing::LocalServer::pump(done, ms);
    }
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : m_server.calls({"recoverStamina", "battleStart"})) out.push_back(c.substr(0, c.find(' ')));
        return out;
    }
    // A new player with the dictionaries, logged in on the data endpoint.
    void newPlayer() {
        m_server.newPlayer([this](const std::function<bool()>& done) { return pump(done); });
    }

    velmora::testing::LocalServer m_server;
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
