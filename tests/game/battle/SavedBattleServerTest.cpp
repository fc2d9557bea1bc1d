// A stage battle from the stand-in server, saved as the app exits and restored when the client comes
// up again on the same device: the same bout, HP and board, and the battle's end is accepted by
// the server under the same battle key.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/RestoreBattle.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

class SavedBattleServer : public ::testing::Test {
protected:
    std::unique_ptr<BattleScreenStage> world = std::make_unique<BattleScreenStage>();
    velmora::testing::LocalServer server;
    std::shared_ptr<rt::MemoryDeviceStore> device = std::make_shared<rt::MemoryDeviceStore>();

    static BattleController& ctrl() { return BattleController::instance(); }
    static int state() { return BattleState::currState(); }

    void SetUp() override {
        ASSERT_GT(server.port(), 0);
        ServerInterfaceManager::destroy();
        server.connectClient();
        ASSERT_NO_FATAL_FAILURE(server.newPlayer([this](const std::function<bool()>& done) { return pump(done); }));
        rt::DeviceStore::setCurrent(device);
    }
    void TearDown() override {
        world.reset();
        rt::DeviceStore::setCurrent(nullptr);
        ServerInterfaceManager::destroy();
    }
    bool pump(const std::function<bool()>& done, int frames = 3000) { return world->pump(done, frames); }
    bool settled() {
        return pump([] {
            auto& c = ctrl().boutNumSP;
            return state() == BattleState::WAITING_FOR_INPUT && c && !rt::Tween::isTweening(c->leftHalf().get());
        });
    }
};

TEST_F(SavedBattleServer, BattleSavedAtExitIsRestoredAtTheNextStartAndEndsWithTheServer) {
    auto& map = MapController::instance();
    map.requestBattleDataHelp();
    ASSERT_TRUE(pump([&] { return map.lastBattle() != nullptr; }));
    auto battle = map.lastBattle();
    const std::string key = battle->key;
    PlayerData::instance().helpON = false;  // a battle outside the tutorial
    BattleRandom::seed(5);
    ctrl().battleData = battle;
    world->arrive();
    world->screen->updata(nullptr);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(PlayerData::instance().isInBattle);

    const int total = ctrl().totalHP();
    ctrl().setCurrHP(total / 2);
    ctrl().monsterCellArr.front()->setCurrHP(1);
    const int bout = ctrl().battleNum;
    const auto board = ctrl().board->getChessBlock();
    const auto team = PlayerData::instance().petsForBattle;
    PlayerController::instance().onExiting();

    // The app is gone; the next start finds the running flag and the team the login loads.
    auto kept = device->getString(RestoreBattle::storeKey());
    ASSERT_TRUE(kept.has_value());
    world.reset();
    world = std::make_unique<BattleScreenStage>();
    ASSERT_TRUE(device->setString(RestoreBattle::storeKey(), *kept));
    PlayerData::instance().petsForBattle = team;
    PlayerData::instance().isInBattle = true;
    ASSERT_TRUE(PlayerController::hasSavedBattle());
    world->arrive();
    world->screen->updata(nullptr);
    ASSERT_TRUE(settled());

    ASSERT_TRUE(ctrl().battleData);
    EXPECT_EQ(ctrl().battleData->key, key);
    EXPECT_EQ(ctrl().battleNum, bout);
    EXPECT_EQ(ctrl().currHP(), total / 2);
    EXPECT_EQ(ctrl().totalHP(), total);
    EXPECT_EQ(ctrl().monsterCellArr.front()->currHP(), 1);
    EXPECT_EQ(ctrl().board->getChessBlock(), board);

    // Won from there: the server accepts the end of the battle it dealt.
    ASSERT_TRUE(world->winEveryBout());
    world->tap(*world->screen);
    ASSERT_TRUE(pump([] { return ctrl().battleData == nullptr; }));
    EXPECT_EQ(server.calls({"battleEnd"}), (std::vector<std::string>{"battleEnd ok"}));
    EXPECT_FALSE(device->getString(RestoreBattle::storeKey()).has_value());
}

}  // namespace
